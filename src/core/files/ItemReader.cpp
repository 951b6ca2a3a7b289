/*
 * Splits a company file's bytes into items and turns each into a string, integer, boolean or
 * number. next() finds one item and moves past it and past its comma or line end; the typed reads
 * then interpret that token. A mismatch or overflow goes through fail(), which keeps only the
 * first error, so every later read returns false at once. On failure the output argument keeps its
 * old value, and m_items counts only items read successfully.
 */
#include "core/files/ItemReader.h"

#include "core/platform/Cp1252.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace korva {

namespace {

// Only space and tab count as blanks; CR and LF end a bare value instead.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Trims blanks off both ends of a bare value.
void trim(const char*& data, qsizetype& size)
{
    while (size > 0 && isBlank(*data)) {
        ++data;
        --size;
    }
    while (size > 0 && isBlank(data[size - 1]))
        --size;
}

// word must be upper case: only ASCII a to z in data are folded before comparing, so "#true#" and
// "#True#" both match "#TRUE#".
bool equalsIgnoringCase(const char* data, qsizetype size, const char* word)
{
    const qsizetype n = qsizetype(std::strlen(word));
    if (size != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char c = data[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != word[i])
            return false;
    }
    return true;
}

} // namespace

// m_pos and m_end point into the member copy m_bytes. This works because m_bytes is declared
// before them and so is built first.
ItemReader::ItemReader(const QByteArray& bytes)
    : m_bytes(bytes), m_pos(m_bytes.constData()), m_end(m_bytes.constData() + m_bytes.size())
{
}

// Returns false so that callers can end with return fail(...); a later error never replaces the
// first one.
bool ItemReader::fail(const FileError& error)
{
    if (!m_error.isError())
        m_error = error;
    return false;
}

bool ItemReader::next(Token& token)
{
    if (failed())
        return false;
    while (m_pos < m_end && isBlank(*m_pos))
        ++m_pos;
    if (m_pos >= m_end)
        return fail(fileerror::inputPastEnd());

    // A quoted item ends at the very next double quote, newlines included, because a string has no
    // way to hold a quote. Whatever follows the closing quote on its line is skipped.
    if (*m_pos == '"') {
        const char* start = m_pos + 1;
        const char* close = static_cast<const char*>(std::memchr(start, '"', size_t(m_end - start)));
        if (!close)
            return fail(fileerror::inputPastEnd());
        token = {start, close - start, true};
        const char* lineEnd = static_cast<const char*>(std::memchr(close + 1, '\n', size_t(m_end - close - 1)));
        m_pos = lineEnd ? lineEnd + 1 : m_end;
    } else {
        // A bare item stops at a comma, CR or LF. After a comma the next item starts on the same
        // line: "12,34\r\n" yields "12", then "34", with the position after the LF.
        const char* p = m_pos;
        while (p < m_end && *p != ',' && *p != '\r' && *p != '\n')
            ++p;
        token = {m_pos, p - m_pos, false};
        trim(token.data, token.size);
        if (p < m_end && *p == '\r')
            ++p;
        else if (p < m_end && *p == ',') {
            m_pos = p + 1;
            ++m_items;
            return true;
        }
        if (p < m_end && *p == '\n')
            ++p;
        m_pos = p;
    }
    ++m_items;
    return true;
}

bool ItemReader::readString(QString& out)
{
    Token t;
    if (!next(t))
        return false;
    cp1252::decodeInto(t.data, t.size, out);
    return true;
}

bool ItemReader::readInteger(int& out)
{
    Token t;
    if (!next(t))
        return false;
    // next() does not trim quoted tokens, so " 12 " in quotes still reads as 12. An empty bare
    // value reads as 0, while an empty quoted one fails below because b == e.
    trim(t.data, t.size);
    if (t.size == 0 && !t.quoted) {
        out = 0;
        return true;
    }
    const char* b = t.data;
    const char* e = t.data + t.size;
    // from_chars takes no plus sign, so it is skipped here.
    if (b < e && *b == '+')
        ++b;
    long long v = 0;
    // The value is parsed as long long first. A value past int's range, such as 2147483648, then
    // reaches the range check below as overflow rather than as a parse error.
    const auto [ptr, ec] = std::from_chars(b, e, v);
    if (ec == std::errc::result_out_of_range)
        return fail(fileerror::overflow());
    if (ec != std::errc() || ptr != e || b == e)
        return fail(fileerror::typeMismatch());
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return fail(fileerror::overflow());
    out = int(v);
    return true;
}

bool ItemReader::readBoolean(bool& out)
{
    Token t;
    if (!next(t))
        return false;
    if (equalsIgnoringCase(t.data, t.size, "#TRUE#")) {
        out = true;
        return true;
    }
    if (equalsIgnoringCase(t.data, t.size, "#FALSE#")) {
        out = false;
        return true;
    }
    return fail(fileerror::typeMismatch());
}

namespace {

// Parses a bare number, plain or in exponent notation, with or without a leading zero or plus sign.
template <typename T> std::errc parseNumber(const char* b, const char* e, T& out)
{
    if (b < e && *b == '+')
        ++b;
    T v = 0;
    // general accepts both fixed and exponent forms. A text that parses to infinity or NaN is
    // turned into invalid_argument, so it becomes a type mismatch and never a number.
    const auto [ptr, ec] = std::from_chars(b, e, v, std::chars_format::general);
    if (ec != std::errc())
        return ec;
    if (ptr != e || !std::isfinite(v))
        return std::errc::invalid_argument;
    out = v;
    return std::errc();
}

} // namespace

// Shared by readNumber and readSingle, which instantiate it in this file. As with integers, an
// empty bare value gives 0 and an empty quoted one fails.
template <typename T> bool ItemReader::readFloating(T& out)
{
    Token t;
    if (!next(t))
        return false;
    trim(t.data, t.size);
    if (t.size == 0 && !t.quoted) {
        out = 0;
        return true;
    }
    const std::errc ec = parseNumber(t.data, t.data + t.size, out);
    if (ec == std::errc::result_out_of_range)
        return fail(fileerror::overflow());
    if (ec != std::errc())
        return fail(fileerror::typeMismatch());
    return true;
}

bool ItemReader::readNumber(double& out)
{
    return readFloating(out);
}

bool ItemReader::readSingle(float& out)
{
    return readFloating(out);
}

// Consumes one item of either kind without interpreting it; it still fails past the end of the
// bytes.
bool ItemReader::skip()
{
    Token t;
    return next(t);
}

} // namespace korva

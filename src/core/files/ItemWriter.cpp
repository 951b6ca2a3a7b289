/*
 * Appends items to a caller's buffer. The buffer grows in large steps and is cut back to the bytes
 * written when the writer is destroyed. Strings are quoted, and CR LF ends every item.
 */
#include "core/files/ItemWriter.h"

#include "core/platform/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace korva {

// Writing starts after whatever the buffer already holds.
ItemWriter::ItemWriter(QByteArray& out) : m_out(out), m_used(out.size()) {}

ItemWriter::~ItemWriter()
{
    m_out.resize(m_used);
}

char* ItemWriter::grow(qsizetype n)
{
    // The buffer grows to twice its size or to the need plus 4096, whichever is more: from an
    // empty buffer, 10 bytes make it 4106. The returned pointer is good only until the next grow.
    if (m_used + n > m_out.size())
        m_out.resize(std::max(2 * m_out.size(), m_used + n + 4096));
    char* p = m_out.data() + m_used;
    m_used += n;
    return p;
}

void ItemWriter::append(const char* bytes, qsizetype n)
{
    std::memcpy(grow(n), bytes, size_t(n));
}

void ItemWriter::writeString(const QString& text)
{
    // The quotes, the text and CR LF in one piece.
    const qsizetype n = text.size();
    // Room for two quotes, n bytes of text and CR LF: n + 4 bytes in all.
    char* p = grow(n + 4);
    *p++ = '"';
    cp1252::encodeInto(text, p);
    // Every double quote among the n text bytes becomes an apostrophe, so that the reader does not
    // end the string early.
    for (char* q = p; (q = static_cast<char*>(std::memchr(q, '"', size_t(p + n - q)))) != nullptr;)
        *q = '\'';
    p += n;
    *p++ = '"';
    *p++ = '\r';
    *p = '\n';
}

void ItemWriter::writeRichText(const QString& text)
{
    if (!text.contains(QLatin1Char('"'))) {
        writeString(text);
        return;
    }
    // The escape contains no double quote, so writeString leaves it as it is.
    writeString(QString(text).replace(QLatin1Char('"'), QStringLiteral("\\'22")));
}

void ItemWriter::writeInteger(int value)
{
    // 16 bytes hold any int; "-2147483648" takes 11.
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    append(buf, r.ptr - buf);
    append("\r\n", 2);
}

void ItemWriter::writeBoolean(bool value)
{
    if (value)
        append("#TRUE#\r\n", 8);
    else
        append("#FALSE#\r\n", 9);
}

void ItemWriter::writeNumber(double value)
{
    if (!std::isfinite(value))
        value = 0; // a file must always read back
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    append(buf, r.ptr - buf);
    append("\r\n", 2);
}

void ItemWriter::writeSingle(float value)
{
    if (!std::isfinite(value))
        value = 0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    append(buf, r.ptr - buf);
    append("\r\n", 2);
}

} // namespace korva

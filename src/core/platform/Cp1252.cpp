/*
 * Converts between Windows-1252 bytes and UTF-16 text. Decoding widens each byte and takes only
 * bytes 80–9F from the High table; encoding keeps ASCII and A0–FF as they are and looks any other
 * unit up in the same table, so both directions share one mapping. Each byte decodes to one UTF-16
 * unit and each unit encodes to one byte, so buffers are sized before converting.
 */
#include "core/platform/Cp1252.h"

#include <array>

namespace korva::cp1252 {

namespace {

// Unicode of the bytes 80 to 9F; the rest of Windows-1252 is Latin-1.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Returns the byte for a UTF-16 unit, or -1 when Windows-1252 has none; only units outside ASCII
// and A0–FF search the table.
int encodeChar(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (High[i] == u)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace {

void decodeTo(const unsigned char* src, qsizetype size, char16_t* dst)
{
    // Below 0x80 and from 0xA0 on, Windows-1252 is Latin-1: a plain widening the compiler vectorises.
    bool latin1 = true;
    for (qsizetype i = 0; i < size; ++i)
        latin1 &= (src[i] & 0xE0) != 0x80;
    if (latin1) {
        for (qsizetype i = 0; i < size; ++i)
            dst[i] = src[i];
        return;
    }
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = src[i];
        dst[i] = (b >= 0x80 && b < 0xA0) ? High[b - 0x80] : char16_t(b);
    }
}

} // namespace

QString decode(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    decodeTo(reinterpret_cast<const unsigned char*>(data), size, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

void decodeInto(const char* data, qsizetype size, QString& out)
{
    if (size == 0) {
        if (out.isDetached())
            out.resize(0);
        else
            out = QString();
        return;
    }
    // A shared or too small string gets new storage, so copies sharing the old buffer keep their
    // text.
    if (!out.isDetached() || out.capacity() < size)
        out = QString(size, Qt::Uninitialized);
    else
        out.resize(size);
    decodeTo(reinterpret_cast<const unsigned char*>(data), size, reinterpret_cast<char16_t*>(out.data()));
}

bool canEncode(QChar c)
{
    return encodeChar(c.unicode()) >= 0;
}

void encodeInto(QStringView text, char* dst)
{
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    // Plain ASCII, by far the most common, narrows in a loop the compiler vectorises.
    char16_t any = 0;
    // OR-ing every unit gives a value below 0x80 only when all units are ASCII.
    for (qsizetype i = 0; i < n; ++i)
        any |= src[i];
    if (any < 0x80) {
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = char(src[i]);
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = src[i];
        if (u < 0x80) {
            dst[i] = char(u);
        } else {
            const int b = encodeChar(u);
            // Surrogate halves and other units without a byte become '?', so each unit still fills
            // exactly one byte.
            dst[i] = b < 0 ? '?' : char(b);
        }
    }
}

void encodeAppend(QStringView text, QByteArray& out)
{
    const qsizetype start = out.size();
    // Grows by one byte per UTF-16 unit and encodes straight into the new tail.
    out.resize(start + text.size());
    encodeInto(text, out.data() + start);
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    encodeAppend(text, out);
    return out;
}

} // namespace korva::cp1252

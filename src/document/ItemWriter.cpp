/*
 * Appends typed items of a company file to a byte buffer the caller owns, each item ending in CR
 * LF. Strings go in between double quotes as CP1252 bytes, booleans as marker words, and numbers
 * as the shortest text that reads back to the same value, with non-finite numbers written as 0.
 */
#include "document/ItemWriter.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korva {

void ItemWriter::endItem()
{
    m_out.append("\r\n", 2);
}

// When capacity falls short it at least doubles, so many small items cost amortized constant time.
// For example, capacity 100, size 90 and n 20 reserve max(200, 110) = 200 bytes, then the size
// becomes 110.
char* ItemWriter::grow(qsizetype n)
{
    const qsizetype size = m_out.size();
    if (m_out.capacity() < size + n)
        m_out.reserve(std::max(2 * m_out.capacity(), size + n));
    m_out.resize(size + n);
    return m_out.data() + size;
}

void ItemWriter::writeString(const QString& text)
{
    // The quotes, the text and CR LF in one piece.
    char* p = grow(text.size() + 4);
    *p++ = '"';
    cp1252::encodeInto(text, p);
    // Only the text.size() bytes just encoded are scanned, so the opening quote before them is
    // kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (p[i] == '"')
            p[i] = '\'';
    }
    p += text.size();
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
    writeString(QString(text).replace(QLatin1Char('"'), QStringLiteral("\\'22")));
}

void ItemWriter::writeInteger(int value)
{
    m_out.append(QByteArray::number(value));
    endItem();
}

void ItemWriter::writeBoolean(bool value)
{
    m_out.append(value ? "#TRUE#" : "#FALSE#");
    endItem();
}

void ItemWriter::writeNumber(double value)
{
    if (!std::isfinite(value))
        value = 0; // a file must always read back
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    m_out.append(buf, r.ptr - buf);
    endItem();
}

void ItemWriter::writeSingle(float value)
{
    if (!std::isfinite(value))
        value = 0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    m_out.append(buf, r.ptr - buf);
    endItem();
}

} // namespace korva

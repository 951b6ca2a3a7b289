#include "document/ItemWriter.h"

#include "platform/Cp1252.h"

#include <charconv>
#include <cmath>

namespace korva {

void ItemWriter::endItem()
{
    m_out.append("\r\n", 2);
}

void ItemWriter::writeString(const QString& text)
{
    m_out.append('"');
    if (text.contains(QLatin1Char('"')))
        cp1252::encodeAppend(QString(text).replace(QLatin1Char('"'), QLatin1Char('\'')), m_out);
    else
        cp1252::encodeAppend(text, m_out);
    m_out.append('"');
    endItem();
}

void ItemWriter::writeRichText(const QString& text)
{
    if (!text.contains(QLatin1Char('"'))) {
        writeString(text);
        return;
    }
    m_out.append('"');
    cp1252::encodeAppend(QString(text).replace(QLatin1Char('"'), QStringLiteral("\\'22")), m_out);
    m_out.append('"');
    endItem();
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

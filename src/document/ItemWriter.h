#pragma once

#include <QByteArray>
#include <QString>

namespace korva {

// Writes the items of a company file, each followed by CR LF, into one buffer.
class ItemWriter
{
public:
    explicit ItemWriter(QByteArray& out) : m_out(out) {}

    // A string item. A string item ends at the next double quote, so a double quote in a plain
    // text is written as an apostrophe and in rich text as the escape \'22, which means the same.
    void writeString(const QString& text);
    void writeRichText(const QString& text);
    void writeInteger(int value);
    void writeBoolean(bool value);
    // Shortest text that reads back to the same value.
    void writeNumber(double value);
    void writeSingle(float value);

private:
    void endItem();
    // Makes room for n more bytes at the end and returns where they start.
    char* grow(qsizetype n);
    QByteArray& m_out;
};

} // namespace korva

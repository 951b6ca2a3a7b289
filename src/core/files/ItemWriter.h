#pragma once

#include <QByteArray>
#include <QString>

namespace korva {

// Writes the items of a company file, each followed by CR LF, at the end of a buffer. The buffer
// holds exactly what was written once the writer is gone.
class ItemWriter
{
public:
    explicit ItemWriter(QByteArray& out);
    ~ItemWriter();
    ItemWriter(const ItemWriter&) = delete;
    ItemWriter& operator=(const ItemWriter&) = delete;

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
    // Makes room for n more bytes and returns where they start.
    char* grow(qsizetype n);
    void append(const char* bytes, qsizetype n);

    QByteArray& m_out;
    qsizetype m_used;
};

} // namespace korva

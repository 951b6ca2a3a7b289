#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace korva::cp1252 {

// Windows-1252, the single-byte encoding of company files, templates and the settings file.
// The five bytes Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D) decode to the C1 control of
// the same number, so that every byte survives a round trip.
QString decode(const char* data, qsizetype size);
inline QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

// Decodes into a string, reusing its storage when it is its own and large enough.
void decodeInto(const char* data, qsizetype size, QString& out);

bool canEncode(QChar c);
// Appends the encoding of text; a character Windows-1252 cannot hold becomes '?'.
void encodeAppend(QStringView text, QByteArray& out);
// Writes the text.size() bytes of the encoding to dst.
void encodeInto(QStringView text, char* dst);
QByteArray encode(QStringView text);

} // namespace korva::cp1252

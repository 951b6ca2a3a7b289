#include "core/platform/IniFile.h"

#include "core/platform/Cp1252.h"

#include <QFile>
#include <QSaveFile>

#include <optional>
#include <utility>
#include <vector>

namespace korva {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Removes spaces and tabs at both ends, nothing else (a no-break space is part of the text).
QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// The file's lines as stored, without their line ends (LF or CR LF).
std::vector<QByteArray> splitLines(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.push_back(bytes.mid(start, end - start));
        start = next;
    }
    return lines;
}

// What one line says: a section header, a key with its value, or neither (comment, blank, unknown).
struct ParsedLine
{
    enum Kind { Other, Section, Key } kind = Other;
    QString name;  // section name or key, trimmed
    QString value; // the text after the first "=", untrimmed
};

ParsedLine parseLine(const QByteArray& raw)
{
    const QString text = cp1252::decode(raw);
    const QStringView line = trimBlanks(text);
    ParsedLine parsed;
    if (line.isEmpty() || line.front() == QLatin1Char(';') || line.front() == QLatin1Char('#'))
        return parsed;
    if (line.front() == QLatin1Char('[')) {
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        if (close > 0) {
            parsed.kind = ParsedLine::Section;
            parsed.name = trimBlanks(line.sliced(1, close - 1)).toString();
        }
        return parsed;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return parsed;
    const QStringView key = trimBlanks(line.first(equals));
    if (key.isEmpty())
        return parsed;
    parsed.kind = ParsedLine::Key;
    parsed.name = key.toString();
    parsed.value = line.sliced(equals + 1).toString();
    return parsed;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key stands in the file: the line of its first matching section, the line holding the key
// (if any) and the section's last key line.
struct KeyPlace
{
    std::optional<size_t> sectionLine;
    std::optional<size_t> keyLine;
    std::optional<size_t> lastKeyLine;
};

KeyPlace findKey(const std::vector<QByteArray>& lines, const QString& section, const QString& key)
{
    KeyPlace place;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parseLine(lines[i]);
        if (!place.sectionLine) {
            if (parsed.kind == ParsedLine::Section && sameName(parsed.name, section))
                place.sectionLine = i;
            continue;
        }
        if (parsed.kind == ParsedLine::Section)
            break;
        if (parsed.kind == ParsedLine::Key) {
            place.lastKeyLine = i;
            if (!place.keyLine && sameName(parsed.name, key))
                place.keyLine = i;
        }
    }
    return place;
}

// A value, section or key name on one line: each line break (CR LF, CR or LF) becomes a blank.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QByteArray keyLine(const QString& key, const QString& value)
{
    return cp1252::encode(QString(key + QLatin1Char('=') + value));
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::read(const QString& section, const QString& key) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::vector<QByteArray> lines = splitLines(file.readAll());
    const KeyPlace place = findKey(lines, trimBlanks(section).toString(), trimBlanks(key).toString());
    if (!place.keyLine)
        return {};
    const QString value = parseLine(lines[*place.keyLine]).value;
    return trimBlanks(value).left(MaxValueLength).toString();
}

bool IniFile::write(const QString& section, const QString& key, const QString& value)
{
    // Read again right before writing: another running copy may have changed the file since.
    std::vector<QByteArray> lines;
    QFile current(m_path);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return false;
        lines = splitLines(current.readAll());
        current.close();
    }

    const QString sectionName = trimBlanks(oneLine(section)).toString();
    const QString keyName = trimBlanks(oneLine(key)).toString();
    const QString text = oneLine(value);

    const KeyPlace place = findKey(lines, sectionName, keyName);
    if (place.keyLine) {
        // Keep the key as the file spells it; only the value changes.
        lines[*place.keyLine] = keyLine(parseLine(lines[*place.keyLine]).name, text);
    } else if (place.sectionLine) {
        const size_t at = place.lastKeyLine.value_or(*place.sectionLine) + 1;
        lines.insert(lines.begin() + qsizetype(at), keyLine(keyName, text));
    } else {
        lines.push_back(cp1252::encode(QString(QLatin1Char('[') + sectionName + QLatin1Char(']'))));
        lines.push_back(keyLine(keyName, text));
    }

    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace korva

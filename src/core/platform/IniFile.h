#pragma once

#include <QString>

namespace korva {

// A sectioned key-value settings file ("[SECTION]" lines, "KEY=value" lines), Windows-1252, CRLF.
// Section and key names match without regard to letter case. Every read and every write goes to
// the file itself, so that two running copies of the program see each other's writes; a write
// keeps every other section, key, comment and blank line as it was.
class IniFile
{
public:
    static constexpr int MaxValueLength = 143;

    explicit IniFile(QString path);
    const QString& path() const { return m_path; }

    // The value with leading and trailing blanks removed, cut to 143 characters; empty when the
    // key, the section or the file is missing or cannot be read.
    QString read(const QString& section, const QString& key) const;
    // Replaces the key's value or adds the key (and its section). Line breaks in the value are
    // written as blanks. Returns false when the file could not be written; the old file then stays.
    bool write(const QString& section, const QString& key, const QString& value);

private:
    QString m_path;
};

} // namespace korva

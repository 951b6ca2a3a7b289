#pragma once

#include "core/files/FileErrors.h"

#include <QByteArray>
#include <QString>

namespace korva {

// Reads the items of a company file one after another. An item is either a string in double quotes
// (which may span lines; the rest of its line is skipped) or a bare value that runs to the next
// comma or line end. The first failure sticks: every later read fails too and error() tells why.
class ItemReader
{
public:
    explicit ItemReader(const QByteArray& bytes);

    bool readString(QString& out);
    bool readInteger(int& out);
    bool readBoolean(bool& out);
    bool readNumber(double& out);
    bool readSingle(float& out);
    bool skip();

    bool failed() const { return m_error.isError(); }
    const FileError& error() const { return m_error; }
    // Items read so far, the failed one not counted.
    int itemsRead() const { return m_items; }

private:
    struct Token
    {
        const char* data = nullptr;
        qsizetype size = 0;
        bool quoted = false;
    };
    bool next(Token& token);
    template <typename T> bool readFloating(T& out);
    bool fail(const FileError& error);

    QByteArray m_bytes; // kept, so that the reader never outlives what it reads
    const char* m_pos;
    const char* m_end;
    FileError m_error;
    int m_items = 0;
};

} // namespace korva

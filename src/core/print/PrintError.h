#pragma once

#include <QString>

#include <stdexcept>

namespace korva {

// An error while a page is drawn: the renderer stops the page and tells it in its message box.
class PrintError : public std::runtime_error
{
public:
    PrintError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
    {
    }
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace korva

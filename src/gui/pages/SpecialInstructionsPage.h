#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace korva {

// "Schedule A Special Instructions Form": notes on Schedules A and B for the preparer, read only,
// opened from the schedules page. OK closes it and brings the schedules page back.
class SpecialInstructionsPage : public QWidget
{
    Q_OBJECT
public:
    explicit SpecialInstructionsPage(QWidget* parent = nullptr);

    // The instructions, their lines joined by carriage return and line feed.
    static QString text();
    QPlainTextEdit* textBox() const { return m_text; }

signals:
    void okPressed();

private:
    QPlainTextEdit* m_text;
};

} // namespace korva

/*
 * Shows a Message as a modal QMessageBox and turns the button pressed back into an Answer. The
 * program's icon, button and answer kinds are mapped to Qt's. A text longer than MostLinesShown
 * lines is cut to its first lines, and the whole text goes into the detailed text.
 */
#include "gui/widgets/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace korva {

namespace {

// A value outside the enum's named cases falls back to Ok.
QMessageBox::StandardButton buttonOf(Answer a)
{
    switch (a) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(Icon i)
{
    switch (i) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Stop:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString shownPartOf(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() <= MostLinesShown)
        return text;
    // Two lines are left for a blank line and the note, so the shown text is MostLinesShown lines
    // long: a 100-line text shows 28 lines and "... and 72 more lines".
    const int kept = MostLinesShown - 2;
    return lines.mid(0, kept).join(QLatin1Char('\n')) +
           QStringLiteral("\n\n... and %1 more lines: Show Details... shows the whole message.")
               .arg(lines.size() - kept);
}

Answer QtPrompter::ask(const Message& message)
{
    // A message longer than a screen (the summary of a batch of hundreds of clients) shows its first
    // lines; the whole of it is under Show Details..., where it scrolls.
    const QString shown = shownPartOf(message.text);
    QMessageBox box(iconOf(message.icon), message.title, shown, QMessageBox::NoButton, m_parent);
    if (shown != message.text)
        box.setDetailedText(message.text);
    switch (message.buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(buttonOf(message.defaultAnswer));
    // Escape answers Cancel when there is one, else No; a box with Ok alone keeps Qt's own escape
    // handling.
    if (message.buttons != Buttons::Ok)
        box.setEscapeButton(message.buttons == Buttons::YesNoCancel ? QMessageBox::Cancel : QMessageBox::No);
    // The box shows an arrow whatever cursor the caller has set, such as a busy one, and the
    // caller's cursor comes back once the box closes.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    QApplication::restoreOverrideCursor();
    switch (result) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // This covers Ok, or the box closed some other way: an Ok box answers Ok, a question answers
    // Cancel.
    default:
        return message.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

} // namespace korva

/*
 * Shows a print job's progress in an application-modal box of fixed width. startCopy replaces the
 * lines with a copy heading and an empty line, and addLine appends a step; each change rebuilds
 * the status label from m_lines and emits lineAdded with the new line. Cancel, Escape and the
 * close button only set m_cancelled. cancelled() reports that flag until clearCancel resets it,
 * and nothing here hides or closes the box.
 */
#include "gui/dialogs/PrintStatusBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace korva {

namespace {

constexpr int BoxWidth = 360;

} // namespace

PrintStatusBox::PrintStatusBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintMsg"));
    setWindowTitle(QStringLiteral("Printing Status"));
    // CustomizeWindowHint drops the default title-bar buttons and keeps only the title; the
    // fixed-size hint keeps the frame from being resized on Windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    // One line of the dialog's font is the unit for the top margin, the gap above the steps and
    // the steps' minimum height.
    const int lineHeight = fontMetrics().height();
    layout->setContentsMargins(0, lineHeight, 0, lineHeight / 2);
    m_batch = new QLabel(this);
    m_batch->setObjectName(QStringLiteral("lblBatchFile"));
    m_batch->setAlignment(Qt::AlignHCenter);
    m_batch->setTextFormat(Qt::PlainText);
    m_batch->hide();
    layout->addWidget(m_batch);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("lblClientName"));
    m_name->setAlignment(Qt::AlignHCenter);
    m_name->setTextFormat(Qt::PlainText);
    m_name->setWordWrap(true);
    layout->addWidget(m_name);
    layout->addSpacing(lineHeight);
    // The status column: where "Printing Page 1" stands centred in the box.
    m_steps = new QLabel(this);
    m_steps->setObjectName(QStringLiteral("lblStatus"));
    m_steps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_steps->setTextFormat(Qt::PlainText);
    // Centres the sample text in the 360-pixel width: a sample 100 pixels wide gives (360 - 100) /
    // 2 = 130 pixels of left margin. A sample wider than the box gives 0, not a negative margin.
    const int column = std::max(0, (BoxWidth - fontMetrics().horizontalAdvance(QStringLiteral("Printing Page 1"))) / 2);
    m_steps->setContentsMargins(column, 0, 0, 0);
    // A copy's lines: "Copy", an empty line and at most eight steps.
    m_steps->setMinimumHeight(lineHeight * 10);
    layout->addWidget(m_steps, 1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    // Only sets the flag and does not close the box.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    // The fixed width keeps the column computed above in line with the box's centre.
    setFixedWidth(BoxWidth);
}

void PrintStatusBox::startCopy(const QString& clientName, int copy)
{
    m_name->setText(clientName);
    m_name->setAccessibleName(clientName);
    // A non-negative number gets a space where a minus sign would stand, so the digits line up:
    // copy 1 gives "Copy  1 " and copy -1 gives "Copy -1 ". The empty second entry becomes the
    // blank line under the heading.
    m_lines = {QStringLiteral("Copy ") + (copy < 0 ? QString::number(copy) : QLatin1Char(' ') + QString::number(copy)) +
                   QLatin1Char(' '),
               QString()};
    showLines();
    // The box is sized and centred only when it first shows, so later copies leave it where it was
    // moved.
    if (!isVisible()) {
        adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    raise();
    activateWindow();
    // Paints at once, so the new text shows even before control returns to the event loop.
    repaint();
    // Only the heading is emitted, not the empty line after it.
    emit lineAdded(m_lines.first());
}

void PrintStatusBox::addLine(const QString& status)
{
    m_lines.append(status);
    showLines();
    m_steps->repaint();
    emit lineAdded(status);
}

void PrintStatusBox::setBatchLine(const QString& text)
{
    m_batch->setText(text);
    // Empty text hides the label, so no blank line stands above the name.
    m_batch->setVisible(!text.isEmpty());
}

QString PrintStatusBox::clientName() const
{
    return m_name->text();
}

// Overriding reject keeps QDialog from hiding the box on Escape or close.
void PrintStatusBox::reject()
{
    // Escape and the window's close button are the Cancel button; the job closes the box itself.
    m_cancelled = true;
}

void PrintStatusBox::showLines()
{
    // The empty entry in m_lines shows as a blank line between the copy heading and the steps.
    m_steps->setText(m_lines.join(QLatin1Char('\n')));
}

} // namespace korva

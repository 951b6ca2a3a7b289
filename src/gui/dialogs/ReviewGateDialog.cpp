/*
 * Asks, modally, what to do with a return whose review found errors, using only the ReviewSummary
 * it is given. The errors fill a read-only table, the warnings become one sentence, and the
 * attachments become a checklist that shows only when there are any. m_choice starts as Cancel,
 * and only the Review and Print anyway buttons change it, through choose, which then accepts.
 * Cancel, Escape and the close box reject, so choice() stays Cancel. QtReviewGate::decide runs a
 * dialog on the stack with exec and returns its choice.
 */
#include "gui/dialogs/ReviewGateDialog.h"

#include "gui/dialogs/ReviewDock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korva {

namespace {

// Picks the sentence by count: 0 gives "No warnings.", 1 gives the singular sentence, and 3 gives
// "3 warnings: Review lists them with the errors."
QString warningsText(int warnings)
{
    if (warnings == 0)
        return ReviewGateDialog::tr("No warnings.");
    if (warnings == 1)
        return ReviewGateDialog::tr("1 warning: Review lists it with the errors.");
    return ReviewGateDialog::tr("%1 warnings: Review lists them with the errors.").arg(warnings);
}

} // namespace

ReviewGateDialog::ReviewGateDialog(const ReviewSummary& summary, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReviewGate"));
    setWindowTitle(tr("Review Before Printing"));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLabel(tr("The review of this return found %1. A return with errors cannot be filed as it "
                                  "stands.")
                                   .arg(summaryText(summary)),
                               this);
    heading->setObjectName(QStringLiteral("lblReviewGate"));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    // The ampersand makes Alt+E a mnemonic; with the buddy set below, it moves the focus to the
    // errors table.
    auto* errorsLabel = new QLabel(tr("&Errors:"), this);
    layout->addWidget(errorsLabel);
    m_errors = newFindingsTable(tr("Errors"), {tr("Where"), tr("Why")}, this);
    m_errors->setObjectName(QStringLiteral("lstGateErrors"));
    // One row per error finding, with Where in column 0 and Why in column 1, in the summary's
    // order.
    m_errors->setRowCount(int(summary.errorFindings.size()));
    for (int row = 0; row < summary.errorFindings.size(); ++row) {
        const Finding& f = summary.errorFindings[row];
        m_errors->setItem(row, 0, findingCell(f.place.text()));
        QTableWidgetItem* why = findingCell(f.message);
        // The table does not wrap words, so the tooltip carries the whole message when the column
        // cuts it off.
        why->setToolTip(f.message);
        m_errors->setItem(row, 1, why);
    }
    // Only the first column is fitted to its contents; the table stretches the last one.
    m_errors->resizeColumnToContents(0);
    errorsLabel->setBuddy(m_errors);
    layout->addWidget(m_errors, 1);

    m_warnings = new QLabel(warningsText(summary.warnings), this);
    m_warnings->setObjectName(QStringLiteral("lblGateWarnings"));
    layout->addWidget(m_warnings);

    // The attachments to put in the envelope: ticked off as they are enclosed.
    auto* attachLabel = new QLabel(tr("A&ttachments to enclose:"), this);
    layout->addWidget(attachLabel);
    // Each attachment is a checkable row that starts unticked.
    m_attachments = new QListWidget(this);
    m_attachments->setObjectName(QStringLiteral("lstGateAttachments"));
    m_attachments->setAccessibleName(tr("Attachments to enclose"));
    m_attachments->setWordWrap(true);
    for (const QString& text : summary.attachments) {
        auto* item = new QListWidgetItem(text, m_attachments);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    attachLabel->setBuddy(m_attachments);
    layout->addWidget(m_attachments);
    // With no attachments, both the label and the list are hidden.
    attachLabel->setVisible(!summary.attachments.isEmpty());
    m_attachments->setVisible(!summary.attachments.isEmpty());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_review = new QPushButton(tr("&Review"), this);
    m_review->setObjectName(QStringLiteral("cmdReview"));
    auto* printAnyway = new QPushButton(tr("Print &anyway"), this);
    printAnyway->setObjectName(QStringLiteral("cmdPrintAnyway"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Turning off auto-default keeps a focused button from becoming the default, so Enter always
    // presses Review.
    for (QPushButton* b : {m_review, printAnyway, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    m_review->setDefault(true);
    layout->addLayout(buttons);

    connect(m_review, &QPushButton::clicked, this, [this] { choose(GateChoice::Review); });
    connect(printAnyway, &QPushButton::clicked, this, [this] { choose(GateChoice::PrintAnyway); });
    // reject leaves m_choice at its starting value, Cancel.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject); // as Escape and the title bar's close: Cancel

    resize(720, 420);
    // The focus starts on Review, the default answer.
    m_review->setFocus(Qt::OtherFocusReason);
}

void ReviewGateDialog::choose(GateChoice choice)
{
    // The choice is stored before accept ends exec, so choice() already holds it when decide reads
    // it.
    m_choice = choice;
    accept();
}

GateChoice QtReviewGate::decide(const ReviewSummary& summary, QWidget* parent)
{
    ReviewGateDialog dialog(summary, parent);
    // The return code of exec is not used; the choice alone carries the answer.
    dialog.exec();
    return dialog.choice();
}

} // namespace korva

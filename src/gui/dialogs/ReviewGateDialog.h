#pragma once

#include "core/review/Finding.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace korva {

// What the preparer does with a return whose review found errors, asked before it prints.
enum class GateChoice {
    Review,      // look at the findings first: nothing is printed, the review opens
    PrintAnyway, // print it as it stands
    Cancel,      // print nothing
};

// The question before a return with errors prints, behind an interface so that tests can answer it.
class ReviewGate
{
public:
    virtual ~ReviewGate() = default;
    virtual GateChoice decide(const ReviewSummary& summary, QWidget* parent) = 0;
};

// The review's errors listed as a table (where, why), the warnings as a count, the attachments to
// enclose as a checklist, and three buttons: Review (the default, also on Enter), Print anyway and
// Cancel (also on Escape).
class ReviewGateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReviewGateDialog(const ReviewSummary& summary, QWidget* parent = nullptr);

    GateChoice choice() const { return m_choice; }

    QTableWidget* errors() const { return m_errors; }
    QLabel* warnings() const { return m_warnings; }
    QListWidget* attachments() const { return m_attachments; }
    QPushButton* reviewButton() const { return m_review; }

private:
    void choose(GateChoice choice);

    GateChoice m_choice = GateChoice::Cancel;
    QTableWidget* m_errors = nullptr;
    QLabel* m_warnings = nullptr;
    QListWidget* m_attachments = nullptr;
    QPushButton* m_review = nullptr;
};

// The dialog, run modally over the window that prints.
class QtReviewGate : public ReviewGate
{
public:
    GateChoice decide(const ReviewSummary& summary, QWidget* parent) override;
};

} // namespace korva

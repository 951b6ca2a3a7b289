#pragma once

#include "core/platform/Clock.h"
#include "core/review/Finding.h"

#include <QDockWidget>
#include <QList>
#include <QStringList>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace korva {

class ReturnDocument;

// A table of findings as the review's lists show them: one row chosen at a time, read-only, no grid
// lines, the last column stretched, Tab leaving it; a screen reader reads it by its name.
QTableWidget* newFindingsTable(const QString& name, const QStringList& headings, QWidget* parent);
// A cell of such a table: read, never edited.
QTableWidgetItem* findingCell(const QString& text);

// The review of the open return as a dockable list: the findings grouped by severity (errors,
// warnings, reminders, each group under a row with its count), one row per finding with its
// severity, where it is and why. A plain table, so that a screen reader reads it as one. The list follows the return:
// it runs the review again after every committed change while it is shown. Enter or a double click on a finding asks
// the main window to go to its field.
class ReviewDock : public QDockWidget
{
    Q_OBJECT
public:
    // clock: today for the review; without one the system's clock.
    ReviewDock(ReturnDocument& doc, const Clock* clock, QWidget* parent = nullptr);

    // Shows the dock with a fresh review and puts the focus into the list.
    void open();
    // Runs the review now and shows its findings, keeping the chosen finding where it still is.
    void refresh();
    // A change of the return was committed: the review runs again once the events of the moment are
    // handled (while the dock is shown; else when it shows). Focus moves, a return marked changed and
    // a new or loaded return tell the dock themselves; a grid's committed cell and a field's change are
    // told by the window.
    void returnEdited();

    const QList<Finding>& findings() const { return m_findings; }
    QTableWidget* list() const { return m_list; }
    QLabel* counts() const { return m_counts; }
    // The row of the list that shows a finding (by its index in findings()); -1 when none does.
    int rowOf(int finding) const;

signals:
    void findingChosen(const Place& place);

private:
    void fill();
    void choose(int row);

    ReturnDocument& m_doc;
    SystemClock m_systemClock;
    const Clock& m_clock;
    QLabel* m_counts = nullptr;
    QTableWidget* m_list = nullptr;
    QList<Finding> m_findings;
    bool m_pending = false; // a refresh is on its way
    bool m_stale = true;    // the return changed while the dock was hidden
};

} // namespace korva

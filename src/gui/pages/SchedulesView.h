#pragma once

#include "gui/pages/EntryPage.h"
#include "gui/widgets/GridCell.h"

#include <QList>
#include <QSet>

class QPushButton;

namespace korva {

class Grid;
struct GridChar;
struct GridKey;

// The schedules page (frmSchedules): Schedule A with its headings and totals, Schedule B with its
// total, Schedules C, D-1 and D-2, for the location named by CurrentLocation. The grids are views of
// that location's slots of the LocationTable: every committed cell is in the table already when its
// handler runs, which then computes what follows from it (Schedule A's depreciation and totals and
// page 2; Schedule B's total and line 4; the date checks of C, D-1 and D-2).
class SchedulesView : public EntryPage
{
    Q_OBJECT
public:
    enum class Schedule { A, B, C, D1, D2 };

    explicit SchedulesView(ReturnDocument& doc, QWidget* parent = nullptr);

    Grid* grid(Schedule schedule) const;
    Grid* scheduleAFooter() const { return m_aFooter; }
    Grid* scheduleBFooter() const { return m_bFooter; }

    // The location the grids show: CurrentLocation, unset taken as 1.
    int location() const;

    // The location page's OK: when the location differs from the one shown, every grid shows the new
    // location's rows and stored totals with its active cell on row 1 column 1; the location becomes
    // CurrentLocation and the schedules tab is captioned with it. Page 2 is not touched.
    void selectLocation(int location);

    // Goes to a cell of a schedule: the page in front, the location selected as the location page's
    // OK selects it, the cell made the active cell and the grid given the focus. False, and nothing
    // done, for a location or cell outside the schedules.
    bool showCell(int location, Schedule schedule, int row, int column);

    // Schedule A's first cell, active and with the focus (Enter from page 2's last field).
    void enterScheduleA();
    // A review finding's place: a schedule cell as showCell shows it; a location's total by the
    // column of the schedule that adds up to it, with the total in view.
    bool focusPlace(const Place& place) override;

    // F5 in Schedule A: column 6 (accumulated depreciation) open for typing, or locked as computed.
    bool depreciationUnlocked() const { return m_depreciationUnlocked; }

    // Shows the stored rows of the location again, every grid's active cell on row 1 column 1.
    void refresh() override;
    QWidget* firstField() const override;

signals:
    void specialInstructionsRequested();
    void locationPageRequested();
    // The page wants to be in front (the main window switches to the schedules tab).
    void frontRequested();
    // A location was selected (by OK or by showCell): the location page shows its number.
    void locationSelected(int location);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One of the five entry grids with its rules.
    struct Sheet
    {
        Schedule schedule;
        Grid* grid = nullptr;
        int lastEntryColumn = 0;  // Enter moves right before it, to the next row from it on
        int highlightColumns = 0; // columns 1 to this turn cyan when active
        QSet<int> spaceCuts;      // columns where Space cuts the cell to the clipboard
        bool focused = false;
        GridCell lastKeyCell; // where the previous key was pressed
    };

    int buildTop(int y);
    int buildScheduleA(int y);
    int buildScheduleB(int y);
    int buildScheduleC(int y);
    int buildScheduleD(int y, Schedule schedule);
    Grid* addEntryGrid(Schedule schedule, const char* name, const QString& accessibleName, int rows,
                       const QList<double>& widths, const QStringList& headings, int visibleRows, int y);
    Grid* addFixedGrid(const char* name, const QString& accessibleName, int rows, const QList<double>& widths,
                       const QList<QStringList>& texts, int y);
    QString* slot(Schedule schedule, int column, int row);
    Sheet& sheet(Schedule schedule);
    Sheet* sheetOf(const QObject* grid);

    void cellCommitted(Sheet& sheet, int column, int row);
    void showMessages(const QStringList& messages);
    void activeCellMoving(Sheet& sheet, int oldColumn, int oldRow, int newColumn, int newRow);
    void keyDown(Sheet& sheet, GridKey& key);
    void keyPressed(GridChar& character);
    void focusEntered(Sheet& sheet);
    void focusLeft(Sheet& sheet);
    void toggleDepreciationLock();
    bool highlighted(const Sheet& sheet, int column, int row) const;
    void commitEdits();
    void showAll(bool activeToFirstCell);

    QPushButton* m_instructions = nullptr;
    QPushButton* m_locationButton = nullptr;
    Grid* m_aFooter = nullptr;
    Grid* m_bFooter = nullptr;
    QList<Sheet> m_sheets; // in the order of Schedule
    bool m_depreciationUnlocked = false;
    QStringList m_messages; // of commits, to be shown
    // The grid showCell gave the focus to: its next focus-in keeps the active cell where it was put.
    Grid* m_keepActiveCell = nullptr;
};

} // namespace korva

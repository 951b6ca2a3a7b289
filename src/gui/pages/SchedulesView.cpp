/*
 * Builds the schedules page: for each of Schedule A, B, C, D-1 and D-2, a read-only heading grid
 * above an entry grid, and for A and B a totals grid below. Every entry grid reads and writes,
 * through slot, the rows of the location the document holds as current, so switching location
 * redraws the same grids with other rows. Each entry grid has a Sheet in m_sheets holding its
 * Enter, Space and highlighting settings, and its signals reach the handlers with the Sheet found
 * by schedule. Commits run each schedule's rules, and their messages are told once the commit has
 * finished.
 */
#include "gui/pages/SchedulesView.h"

#include "core/document/ReturnDocument.h"
#include "core/platform/Prompter.h"
#include "core/record/Return.h"
#include "core/review/Finding.h"
#include "core/tax/ScheduleA.h"
#include "core/tax/Schedules.h"
#include "gui/pages/PageParts.h"
#include "gui/widgets/Grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace korva {

namespace {

// The content surface's first size in twips; the page sizes it to its grids once they are built.
const QSize SchedulesTwips(9705, 30000);

// Left margin of every grid and title; Gap separates a bold title from its description.
constexpr int Left = 12;
constexpr int Gap = 6;

// A schedule date ("mm-dd-yyyy") needs ten characters; a narrower column would cut the year off.
constexpr double DateWidth = 10;
// The grid's standard column width, in characters.
constexpr double DefaultWidth = 8.43;

// Cell formats: amounts with two or no decimals, a rate of up to 99.99, and digit masks for
// month-year and full dates.
const CellKind Money2 = CellKind::number(2, -999999999.99, 999999999.99, true);
const CellKind Money0 = CellKind::number(0, -99999999, 99999999, true);
const CellKind Rate = CellKind::number(2, 0, 99.99, false);
const CellKind MonthYear = CellKind::digits(QStringLiteral("99-9999"));
const CellKind Date = CellKind::digits(QStringLiteral("99-99-9999"));

// Return and the keypad's Enter both count.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLabel* addBoldLabel(QWidget* parent, const QString& text, int x, int y)
{
    QLabel* label = AddLabel(parent, text, x, y);
    MakeBold(label);
    return label;
}

// A schedule's title in bold with its description beside it; returns the bottom.
int scheduleTitle(QWidget* parent, const char* name, const QString& title, const QString& description, int y, int width)
{
    QLabel* bold = addBoldLabel(parent, title, Left, y);
    bold->setObjectName(QLatin1String(name));
    const int x = bold->geometry().right() + Gap;
    // The description fills the rest of the given width after the title, never less than 120
    // pixels: a width of 600 with the description starting 80 pixels right of Left gives it 520.
    QLabel* text = AddWrapped(parent, description, x, y, std::max(width - (x - Left), 120));
    return std::max(bold->geometry().bottom(), text->geometry().bottom());
}

} // namespace

SchedulesView::SchedulesView(ReturnDocument& doc, QWidget* parent)
    : EntryPage(doc, QStringLiteral("schedules"), SchedulesTwips, parent)
{
    setObjectName(QStringLiteral("frmSchedules"));
    int y = buildTop(8);
    // Schedule A is built first: the later schedules take its grid's width for their titles, and
    // it places the buttons buildTop creates.
    y = buildScheduleA(y + 8);
    y = buildScheduleB(y + 18);
    y = buildScheduleC(y + 18);
    // Both D schedules share one builder, told apart by the schedule passed.
    y = buildScheduleD(y + 18, Schedule::D1);
    y = buildScheduleD(y + 18, Schedule::D2);
    // The surface is as wide as its widest direct child plus the left margin, and as tall as the
    // last block plus a margin.
    int right = 0;
    for (const QWidget* w : content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        right = std::max(right, w->geometry().right());
    content()->setFixedSize(right + Left, y + 24);

    followReturn();
    // A cell the preparer is typing in goes into the record before the record goes into a file.
    connect(&doc, &ReturnDocument::aboutToWrite, this, &SchedulesView::commitEdits);
    // refresh cancels any edit and shows the current location's rows from row 1.
    refresh();
}

int SchedulesView::buildTop(int y)
{
    QWidget* c = content();
    AddLabel(c, QStringLiteral("Use only the straight-line depreciation method"), Left, y);
    // Placed at x 0 for now; buildScheduleA moves it to the grid's right edge once the grid's
    // width is known.
    QLabel* page = addBoldLabel(c, QString::number(FormYear) + QStringLiteral(" - PAGE 2"), 0, y);
    page->setObjectName(QStringLiteral("lblPage"));
    // The two buttons are created here but placed and registered as fields in buildScheduleA,
    // under the schedule's description.
    m_instructions = new QPushButton(QStringLiteral("Click Here for Special Instructions"), c);
    m_instructions->setObjectName(QStringLiteral("cmdSpecialInstructions"));
    m_locationButton = new QPushButton(QStringLiteral("Click Here for Multiple Location Return."), c);
    m_locationButton->setObjectName(QStringLiteral("cmdLocation"));
    connect(m_instructions, &QPushButton::clicked, this, &SchedulesView::specialInstructionsRequested);
    connect(m_locationButton, &QPushButton::clicked, this, &SchedulesView::locationPageRequested);
    return page->geometry().bottom();
}

int SchedulesView::buildScheduleA(int y)
{
    QWidget* c = content();
    // Column widths in characters, shared by the heading grid and the entry grid so that their
    // columns line up.
    const QList<double> widths{2.5, 16.62, 8.25, 8.25, 10.62, 15.5, 11.5};
    const QString year = QString::number(TaxYearBegin);
    // The accumulated depreciation heading uses the last two digits of TaxYearBegin.
    const QString asOf = QStringLiteral("as of 6/30/") + year.right(2);
    const QString july = QStringLiteral("July 1, ") + year;

    // The grids' width is known once a grid is built; the texts above are placed after them.
    const int titleY = y;
    QLabel* title = addBoldLabel(c, QStringLiteral("Schedule A"), Left, titleY);
    title->setObjectName(QStringLiteral("lblScheduleA"));

    // One list per column, each holding that column's four heading rows.
    const QList<QStringList> headings{
        {QStringLiteral("Cat."), QStringLiteral("1,2"), QStringLiteral("or"), QStringLiteral("3")},
        {QStringLiteral("(1)"), QStringLiteral("Type of"), QStringLiteral("Property"), QString()},
        {QStringLiteral("(2)"), QStringLiteral("Date"), QStringLiteral("Aquired"), QStringLiteral("Month-Year")},
        {QStringLiteral("(3)"), QStringLiteral("Depreciation"), QStringLiteral("Rate Used"), QString()},
        {QStringLiteral("(4)"), QStringLiteral("Original"), QStringLiteral("Cost"), QString()},
        {QStringLiteral("(5)"), QStringLiteral("Accumulated"), QStringLiteral("Depreciation"), asOf},
        {QStringLiteral("(6)"), QStringLiteral("Remaining Cost"), QString(), july},
    };
    // Placed at y 0 for now and moved under the buttons below.
    Grid* header =
        addFixedGrid("grdScheduleAHeader", QStringLiteral("Schedule A column headings"), 4, widths, headings, 0);
    const int width = header->width();
    // The description sits right of the title and ends at the heading grid's right edge.
    QLabel* text = AddWrapped(
        c,
        QStringLiteral("Books, DVDs and other reference material, furniture, fixtures, machinery and equipment, "
                       "unregistered motor vehicles, unregistered trailers and other tangible personal property.  "
                       "(If the total cost is over $225,000, attach a copy of your latest balance sheet.)"),
        title->geometry().right() + Gap, titleY, width - title->width() - Gap);
    text->setObjectName(QStringLiteral("lblScheduleAText"));
    y = text->geometry().bottom() + 8;

    // The two buttons side by side under the description, the page's year at the top right.
    m_instructions->adjustSize();
    m_locationButton->adjustSize();
    m_instructions->move(Left, y);
    m_locationButton->move(m_instructions->geometry().right() + 12, y);
    if (auto* page = c->findChild<QLabel*>(QStringLiteral("lblPage")))
        page->move(Left + width - page->width(), page->y());
    addField(m_instructions);
    addField(m_locationButton);
    y = std::max(m_instructions->geometry().bottom(), m_locationButton->geometry().bottom()) + 8;

    header->move(Left, y);
    // Each column's accessible heading is its heading rows joined, with spaces simplified: {"(4)",
    // "Original", "Cost", ""} gives "(4) Original Cost".
    QStringList names;
    for (const QStringList& h : headings)
        names.append(h.join(QLatin1Char(' ')).simplified());
    // Shows 15 rows and starts one pixel under the heading grid.
    Grid* g = addEntryGrid(Schedule::A, "grdScheduleA", QStringLiteral("Schedule A"), ScheduleARowsPerLocation, widths,
                           names, 15, header->geometry().bottom() + 1);
    g->setKind(g->wholeColumn(1), CellKind::text(1));
    g->setKind(g->wholeColumn(2), CellKind::text(22));
    g->setKind(g->wholeColumn(3), MonthYear);
    g->setKind(g->wholeColumn(4), Rate);
    g->setKind({5, 1, 7, g->rows()}, Money2);
    // The computed columns: gray and locked (F5 opens column 6 for typing).
    g->setLocked({6, 1, 7, g->rows()}, true);
    g->setColour({6, 1, 7, g->rows()}, PageColor);

    // The footer's first column is 36 characters, about the 35.62 of entry columns 1 to 4, so the
    // total original cost sits under column 5 and the total remaining cost under column 7; both
    // totals are in row 4.
    const QList<QStringList> footer{
        {QString(), QString(), QStringLiteral("Total Original Cost (Also enter on Line(s) 1,2, and/"),
         QStringLiteral("or 3 of Col. A, Page 2 of FP-31")},
        {QString(), QString(), QString(), QString()},
        {QStringLiteral("Total Remaining Cost"), QStringLiteral("(Current Value) Also enter"),
         QStringLiteral("on appropriate line(s) 1,2,"), QStringLiteral("3 of Col. B, pg 2 of FP-31")},
        {QString(), QString(), QString(), QString()},
    };
    m_aFooter = addFixedGrid("grdScheduleAFooter", QStringLiteral("Schedule A totals"), 4, {36, 10.62, 15.5, 11.5},
                             footer, g->geometry().bottom() + 1);
    m_aFooter->setKind({2, 4, 2, 4}, Money2);
    m_aFooter->setKind({4, 4, 4, 4}, Money2);
    m_aFooter->setColumnHeading(2, QStringLiteral("Total Original Cost"));
    m_aFooter->setColumnHeading(4, QStringLiteral("Total Remaining Cost"));
    // Only row 4's two totals are stored: column 2 in the current location's first Schedule A
    // total, column 4 in its second.
    m_aFooter->setStorage([this](int column, int row) -> QString* {
        if (row != 4 || (column != 2 && column != 4))
            return nullptr;
        return &document().record().locations.ScheduleATotals(location(), column == 2 ? 1 : 2);
    });
    m_aFooter->fitRowHeights();
    m_aFooter->fitToContents();
    return m_aFooter->geometry().bottom();
}

int SchedulesView::buildScheduleB(int y)
{
    // Schedule A's grid width sets how wide the title's description may wrap.
    const int width = grid(Schedule::A)->width();
    y = scheduleTitle(content(), "lblScheduleB", QStringLiteral("Schedule B "),
                      QStringLiteral("Cost of office and other supplies on hand as of July 1, ") +
                          QString::number(TaxYearBegin) + QStringLiteral("."),
                      y, width) +
        6;
    const QList<QStringList> headings{
        {QStringLiteral("Type of Supplies"), QString()},
        {QStringLiteral("Basis of Valuation if other"), QStringLiteral("Than Physical Inventory")},
        {QStringLiteral("Remaining Cost"), QStringLiteral("(Current Value)")},
    };
    // Two heading rows per column.
    Grid* header = addFixedGrid("grdScheduleBHeader", QStringLiteral("Schedule B column headings"), 2,
                                {34, 28.5, 13.25}, headings, y);
    QStringList names;
    for (const QStringList& h : headings)
        names.append(h.join(QLatin1Char(' ')).simplified());
    // Shows 10 rows.
    Grid* g = addEntryGrid(Schedule::B, "grdScheduleB", QStringLiteral("Schedule B"), ScheduleRowsPerLocation,
                           {34, 28.5, 11.25}, names, 10, header->geometry().bottom() + 1);
    g->setKind(g->wholeColumn(1), CellKind::text(58));
    g->setKind(g->wholeColumn(2), CellKind::text(44));
    g->setKind(g->wholeColumn(3), Money2);

    const QList<QStringList> footer{
        {QString(), QStringLiteral("Total original cost of supplies on hand (Enter on Line 4 in both Col. A. and "
                                   "Col. B, page 2 of FP-31.)")},
        {QString(), QString()},
        {QString(), QString()},
    };
    // The first footer column spans about the first two entry columns (62.5 characters), so the
    // total sits under column 3, in row 1.
    m_bFooter = addFixedGrid("grdScheduleBFooter", QStringLiteral("Schedule B total"), 2, {62.63, 11.25, 3}, footer,
                             g->geometry().bottom() + 1);
    // Up to ten whole-dollar digits with two decimals.
    m_bFooter->setKind({2, 1, 2, 1}, CellKind::number(2, -9999999999.99, 9999999999.99, false));
    m_bFooter->setColumnHeading(2, QStringLiteral("Total original cost of supplies on hand"));
    // Only row 1, column 2 is stored: the current location's Schedule B total.
    m_bFooter->setStorage([this](int column, int row) -> QString* {
        if (row != 1 || column != 2)
            return nullptr;
        return &document().record().locations.ScheduleBTotal(location());
    });
    m_bFooter->fitRowHeights();
    m_bFooter->fitToContents();
    return m_bFooter->geometry().bottom();
}

int SchedulesView::buildScheduleC(int y)
{
    const int width = grid(Schedule::A)->width();
    y = scheduleTitle(content(), "lblScheduleC", QStringLiteral("Schedule C "),
                      QStringLiteral("Tangible personal property reported on last year's return, and disposed of "
                                     "subsequently."),
                      y, width) +
        6;
    // The date columns take DateWidth, so a full date fits.
    const QList<double> widths{12, DateWidth, 7.5, DateWidth, DefaultWidth, 22, 8};
    const QList<QStringList> headings{
        {QStringLiteral("(1)"), QStringLiteral("Type of"), QStringLiteral("Property")},
        {QStringLiteral("(2)"), QStringLiteral("Date"), QStringLiteral("Aquired")},
        {QStringLiteral("(3)"), QStringLiteral("Original"), QStringLiteral("Cost")},
        {QStringLiteral("(4)"), QStringLiteral("Date of"), QStringLiteral("Disposition")},
        {QStringLiteral("(5)"), QStringLiteral("Method of"), QStringLiteral("Disposition")},
        {QStringLiteral("If Sold                (6)"), QStringLiteral("Name and Address of"),
         QStringLiteral("Purchaser")},
        {QStringLiteral("(7)"), QStringLiteral("Sales"), QStringLiteral("Price")},
    };
    Grid* header =
        addFixedGrid("grdScheduleCPrefix", QStringLiteral("Schedule C column headings"), 3, widths, headings, y);
    QStringList names;
    for (const QStringList& h : headings)
        names.append(h.join(QLatin1Char(' ')).simplified());
    // Schedule C has no totals grid.
    Grid* g = addEntryGrid(Schedule::C, "grdScheduleC", QStringLiteral("Schedule C"), ScheduleRowsPerLocation, widths,
                           names, 10, header->geometry().bottom() + 1);
    g->setKind(g->wholeColumn(1), CellKind::text(16));
    g->setKind(g->wholeColumn(2), Date);
    g->setKind(g->wholeColumn(3), Money0);
    g->setKind(g->wholeColumn(4), Date);
    g->setKind(g->wholeColumn(5), CellKind::text(14));
    g->setKind(g->wholeColumn(6), CellKind::text(40));
    g->setKind(g->wholeColumn(7), Money0);
    return g->geometry().bottom();
}

int SchedulesView::buildScheduleD(int y, Schedule schedule)
{
    // D-1 is completed by the lessee, D-2 by the lessor; the flag picks each name and text.
    const bool lessee = schedule == Schedule::D1;
    const int width = grid(Schedule::A)->width();
    y = scheduleTitle(content(), lessee ? "lblScheduleD1" : "lblScheduleD2",
                      lessee ? QStringLiteral("Schedule D-1") : QStringLiteral("Schedule D-2"),
                      lessee ? QStringLiteral("Leased tangible personal property in your possession. To be completed "
                                              "by lessee (other than a QHTC) only. (See the specific instructions for "
                                              "Schedule D-1.)")
                             : QStringLiteral("Leased tangible property in DC (other than leased to a QHTC)  To be "
                                              "completed by lessor only (see specific instructions for Schedule "
                                              "D-2.)"),
                      y, width) +
        6;
    const QList<QStringList> headings{
        {QStringLiteral("(1)"), QStringLiteral("Type of"), QStringLiteral("Property")},
        {QStringLiteral("(2)"), QStringLiteral("Owner's Name and Complete Address"), QString()},
        {QStringLiteral("(3)"), QStringLiteral("Original"), QStringLiteral("Cost")},
        {QStringLiteral("(4)"), QStringLiteral("Date Lease"), QStringLiteral("Started")},
        {QStringLiteral("(5)"), QStringLiteral("Annual Rent"), QString()},
    };
    const QString name = lessee ? QStringLiteral("Schedule D-1") : QStringLiteral("Schedule D-2");
    Grid* header = addFixedGrid(lessee ? "grdScheduleD1Prefix" : "grdScheduleD2Prefix",
                                name + QStringLiteral(" column headings"), 3, {20, 29, 8, DateWidth, 9.5}, headings, y);
    QStringList names;
    for (const QStringList& h : headings)
        names.append(h.join(QLatin1Char(' ')).simplified());
    Grid* g = addEntryGrid(schedule, lessee ? "grdScheduleD1" : "grdScheduleD2", name, ScheduleRowsPerLocation,
                           {20, 29, DefaultWidth, DateWidth, 7.5}, names, 10, header->geometry().bottom() + 1);
    g->setKind(g->wholeColumn(1), CellKind::text(20));
    g->setKind(g->wholeColumn(2), CellKind::text(35));
    g->setKind(g->wholeColumn(3), Money0);
    g->setKind(g->wholeColumn(4), Date);
    g->setKind(g->wholeColumn(5), Money0);
    return g->geometry().bottom();
}

// A locked, unfocusable grid of fixed texts, one list per column in texts; a column list shorter
// than rows leaves the rest of that column empty, and columns beyond texts stay blank.
Grid* SchedulesView::addFixedGrid(const char* name, const QString& accessibleName, int rows,
                                  const QList<double>& widths, const QList<QStringList>& texts, int y)
{
    auto* g = new Grid(content());
    g->setObjectName(QLatin1String(name));
    g->setAccessibleName(accessibleName);
    g->setGridSize(int(widths.size()), rows);
    g->setHeadingsVisible(false);
    for (int column = 1; column <= widths.size(); ++column)
        g->setColumnWidthChars(column, widths[column - 1]);
    // Widths in characters of the schedules' font, so that the columns line up with the entry grid's;
    // the texts in a smaller one, as they fit the narrow columns only so.
    QFont small = g->font();
    // 80 % of the grid's font size.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    g->setFont(small);
    g->setTextElideMode(Qt::ElideNone); // what does not fit is cut at the edge: more of it shows
    for (int column = 1; column <= texts.size(); ++column)
        for (int row = 1; row <= texts[column - 1].size(); ++row)
            g->setText(column, row, texts[column - 1][row - 1]);
    const GridBlock all{1, 1, g->columns(), rows};
    g->setLocked(all, true);
    g->setColour(all, PageColor);
    // Headings and totals take no input: no focus, no selection, read by screen readers as tables.
    g->setFocusPolicy(Qt::NoFocus);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->fitRowHeights();
    g->fitToContents();
    g->move(Left, y);
    return g;
}

// An entry grid whose every cell is a slot of the current location's rows, visibleRows rows high
// with a vertical scroll bar, and given a Sheet with its schedule's rules.
Grid* SchedulesView::addEntryGrid(Schedule schedule, const char* name, const QString& accessibleName, int rows,
                                  const QList<double>& widths, const QStringList& headings, int visibleRows, int y)
{
    auto* g = new Grid(content());
    g->setObjectName(QLatin1String(name));
    g->setAccessibleName(accessibleName);
    const int columns = int(widths.size());
    g->setGridSize(columns, rows);
    g->setHeadingsVisible(false);
    for (int column = 1; column <= columns; ++column) {
        g->setColumnWidthChars(column, widths[column - 1]);
        g->setColumnHeading(column, headings.value(column - 1));
    }
    g->setColour({1, 1, columns, rows}, FieldColor);
    // The slot is looked up anew on each access, so after a location change the same cell shows
    // that location's slot.
    g->setStorage([this, schedule](int column, int row) { return slot(schedule, column, row); });

    // Every row one line high; the grid shows some of them and scrolls the rest under its headings.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().lineSpacing() + 6);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The fixed size is the columns' total width plus the scroll bar and the frame, by visibleRows
    // rows: at 20 pixels a row, 10 rows make 200 pixels plus the frame.
    const int frame = 2 * g->frameWidth();
    g->setFixedSize(frame + g->horizontalHeader()->length() + g->verticalScrollBar()->sizeHint().width(),
                    frame + visibleRows * g->verticalHeader()->defaultSectionSize());
    g->move(Left, y);

    // lastEntryColumn is where Enter wraps to the next row, highlightColumns how many columns from
    // the left turn cyan with the focus, and spaceCuts the columns where a plain Space clears the
    // cell.
    Sheet s;
    s.schedule = schedule;
    s.grid = g;
    switch (schedule) {
    case Schedule::A:
        s.lastEntryColumn = 5;
        s.highlightColumns = 5;
        s.spaceCuts = {1, 3, 4, 5, 6, 7};
        break;
    case Schedule::B:
        s.lastEntryColumn = 3;
        s.highlightColumns = 3;
        s.spaceCuts = {3};
        break;
    case Schedule::C:
        s.lastEntryColumn = 7;
        s.highlightColumns = 7;
        s.spaceCuts = {2, 3, 4, 7};
        break;
    case Schedule::D1:
    case Schedule::D2:
        s.lastEntryColumn = 5;
        s.highlightColumns = 5;
        s.spaceCuts = {3, 4, 5};
        break;
    }
    // sheet() indexes m_sheets by the schedule's value, so the grids must be added in the order of
    // Schedule's values.
    m_sheets.append(s);

    addGrid(g);
    // The handlers look the Sheet up by schedule on each signal rather than keeping a reference,
    // since appending to m_sheets can move its elements.
    connect(g, &Grid::cellCommitted, this,
            [this, schedule](int column, int row) { cellCommitted(sheet(schedule), column, row); });
    connect(g, &Grid::activeCellMoving, this, [this, schedule](int oc, int orow, int nc, int nrow) {
        activeCellMoving(sheet(schedule), oc, orow, nc, nrow);
    });
    connect(g, &Grid::keyDown, this, [this, schedule](GridKey& key) { keyDown(sheet(schedule), key); });
    // One handler for every entry grid: it changes only the typed text.
    connect(g, &Grid::keyPressed, this, &SchedulesView::keyPressed);
    connect(g, &Grid::focusEntered, this, [this, schedule] { focusEntered(sheet(schedule)); });
    connect(g, &Grid::focusLeft, this, [this, schedule] { focusLeft(sheet(schedule)); });
    return g;
}

SchedulesView::Sheet& SchedulesView::sheet(Schedule schedule)
{
    return m_sheets[int(schedule)];
}

SchedulesView::Sheet* SchedulesView::sheetOf(const QObject* grid)
{
    // Heading and totals grids, and any other widget, give nullptr.
    for (Sheet& s : m_sheets)
        if (s.grid == grid)
            return &s;
    return nullptr;
}

Grid* SchedulesView::grid(Schedule schedule) const
{
    // QList::value gives a default Sheet for an index past the list, so a schedule not yet built
    // yields that default's grid.
    return m_sheets.value(int(schedule)).grid;
}

QWidget* SchedulesView::firstField() const
{
    return m_instructions;
}

int SchedulesView::location() const
{
    // A current location of 0 or less reads as 1, and one above LocationCount as LocationCount.
    const int current = document().state().CurrentLocation;
    return current < 1 ? 1 : std::min(current, LocationCount);
}

// The slot of the current location's table that a cell of a schedule shows.
QString* SchedulesView::slot(Schedule schedule, int column, int row)
{
    LocationTable& t = document().record().locations;
    const int l = location();
    switch (schedule) {
    case Schedule::A:
        // Schedule A's rows per location are counted by ScheduleARowsPerLocation, so its rows map
        // through aRow; the other schedules map through row.
        return &t.ScheduleARows(LocationTable::aRow(l, row), column);
    case Schedule::B:
        return &t.ScheduleBRows(LocationTable::row(l, row), column);
    case Schedule::C:
        return &t.ScheduleCRows(LocationTable::row(l, row), column);
    case Schedule::D1:
        return &t.ScheduleD1Rows(LocationTable::row(l, row), column);
    case Schedule::D2:
        return &t.ScheduleD2Rows(LocationTable::row(l, row), column);
    }
    // Only reached for a value outside the five schedules.
    return nullptr;
}

void SchedulesView::cellCommitted(Sheet& s, int column, int row)
{
    // The grid has put the entry into the current location's slot already.
    Return& ret = document().record();
    const int l = location();
    QStringList messages;
    bool refused = false;
    switch (s.schedule) {
    case Schedule::A: {
        // An entry that would push a line of page 2 beyond the form is refused: the cell shows its
        // previous text again.
        const ScheduleEntry entry = CommitScheduleACell(ret, l, row, column, s.grid->replacedText());
        messages = entry.messages;
        refused = entry.refused;
        // A refused entry redraws the whole row, a taken one only the computed columns 6 and 7;
        // the totals row is redrawn either way.
        s.grid->refresh(refused ? s.grid->wholeRow(row) : GridBlock{6, row, 7, row});
        m_aFooter->refresh({2, 4, 4, 4});
        break;
    }
    case Schedule::B: {
        const ScheduleEntry entry = CommitScheduleBCell(ret, l, row, column, s.grid->replacedText());
        messages = entry.messages;
        refused = entry.refused;
        // A taken entry already shows in its cell, so only a refused one needs a redraw; only
        // column 3's amounts feed the total.
        if (refused)
            s.grid->refresh(GridBlock::cell(column, row));
        if (column == 3)
            m_bFooter->refresh({2, 1, 2, 1});
        break;
    }
    case Schedule::C:
        // Columns 2 and 4 hold the dates acquired and of disposition.
        if (column == 2 || column == 4)
            messages = ScheduleDateMessages(s.grid->text(column, row));
        break;
    case Schedule::D1:
    case Schedule::D2:
        // Column 4 holds the date the lease started.
        if (column == 4)
            messages = ScheduleDateMessages(s.grid->text(column, row));
        break;
    }
    // A refused entry leaves the return's changed state as it was.
    if (!refused && !document().state().Changed)
        document().MarkChanged();
    showMessages(messages);
}

// The messages of a commit come once the commit is over: the cell editor is closed and the focus
// back in the grid when a message box takes it, so the focus comes back there when the box closes.
void SchedulesView::showMessages(const QStringList& messages)
{
    if (messages.isEmpty())
        return;
    // If a delivery is already queued, new messages join it, and the queued call tells every
    // message in order: two commits before the event loop runs give one call that tells both
    // commits' messages.
    const bool scheduled = !m_messages.isEmpty();
    m_messages += messages;
    if (scheduled)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            while (!m_messages.isEmpty())
                document().prompter().tell(m_messages.takeFirst());
        },
        Qt::QueuedConnection);
}

bool SchedulesView::highlighted(const Sheet& s, int column, int row) const
{
    // Rows 1 to the last and columns 1 to highlightColumns; Schedule A's computed columns 6 and 7
    // are outside it.
    return column >= 1 && column <= s.highlightColumns && row >= 1 && row <= s.grid->rows();
}

void SchedulesView::activeCellMoving(Sheet& s, int oldColumn, int oldRow, int newColumn, int newRow)
{
    if (highlighted(s, oldColumn, oldRow))
        s.grid->setColour(GridBlock::cell(oldColumn, oldRow), FieldColor);
    // Without the focus the new cell is neither highlighted nor scrolled to.
    if (!s.focused)
        return;
    if (highlighted(s, newColumn, newRow))
        s.grid->setColour(GridBlock::cell(newColumn, newRow), FocusColor);
    scrollToActiveCell(s.grid);
}

void SchedulesView::keyDown(Sheet& s, GridKey& key)
{
    Grid* g = s.grid;
    const GridCell active = g->activeCell();
    // The cell of the previous key in this grid; Enter in the last cell leaves only when that cell
    // is the active one.
    const GridCell previous = s.lastKeyCell;
    s.lastKeyCell = active;
    // Shift does not count against plain.
    const bool plain = !(key.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));

    if (isEnter(key.key)) {
        key.handled = true;
        g->commitEdit();
        // Enter moves right up to lastEntryColumn, then to column 1 of the next row; a cell right
        // of lastEntryColumn, such as Schedule A's column 6, also wraps. In the last row's last
        // cell, after a mouse click, the first Enter only records the cell and the second leaves.
        if (active.column < s.lastEntryColumn) {
            g->setActiveCell(active.column + 1, active.row);
        } else if (active.row < g->rows()) {
            g->setActiveCell(1, active.row + 1);
        } else if (previous == active) {
            // In the last row's last entry cell, a key pressed there before (an Enter, the last
            // digit typed) makes Enter leave the grid: two Enters in the last cell always do.
            focusNextField(g);
        }
        return;
    }
    // Only in the sheet's spaceCuts columns; elsewhere Space is left to the grid.
    if (key.key == Qt::Key_Space && plain && s.spaceCuts.contains(active.column)) {
        key.handled = true;
        g->cutActiveCell();
        return;
    }
    // F5 opens or closes column 6 of Schedule A for typing.
    if (key.key == Qt::Key_F5 && s.schedule == Schedule::A) {
        key.handled = true;
        toggleDepreciationLock();
    }
}

void SchedulesView::keyPressed(GridChar& character)
{
    // Every typed double quote becomes a single quote.
    character.text.replace(QLatin1Char('"'), QLatin1Char('\''));
}

void SchedulesView::toggleDepreciationLock()
{
    Grid* g = grid(Schedule::A);
    // A cell of column 6 being edited is committed before the column's lock changes.
    if (g->isEditing() && g->activeCell().column == 6)
        g->commitEdit();
    m_depreciationUnlocked = !m_depreciationUnlocked;
    const GridBlock column6 = g->wholeColumn(6);
    g->setLocked(column6, !m_depreciationUnlocked);
    // White while open for typing, gray while locked.
    g->setColour(column6, m_depreciationUnlocked ? FieldColor : PageColor);
}

void SchedulesView::focusEntered(Sheet& s)
{
    s.focused = true;
    // Entering Schedule A scrolls the page to its top, where the buttons and headings are.
    if (s.schedule == Schedule::A)
        scrollToTop();
    const GridCell active = s.grid->activeCell();
    const bool inEntryArea =
        active.row >= 1 && active.row <= s.grid->rows() && active.column >= 1 && active.column <= s.lastEntryColumn;
    // m_keepActiveCell is set by showCell for one focus-in only and cleared here.
    const bool keep = m_keepActiveCell == s.grid;
    m_keepActiveCell = nullptr;
    // From a cell outside the entry area, such as Schedule A's column 7, the focus starts at row
    // 1, column 1, unless showCell put the cell there.
    if (!inEntryArea && !keep) {
        s.grid->setActiveCell(1, 1); // the move highlights the cell and shows it
        return;
    }
    if (highlighted(s, active.column, active.row))
        s.grid->setColour(GridBlock::cell(active.column, active.row), FocusColor);
    scrollToActiveCell(s.grid);
}

void SchedulesView::focusLeft(Sheet& s)
{
    // Unlike page 2's grid, the active cell stays where it was for the next focus-in.
    s.focused = false;
    const GridCell active = s.grid->activeCell();
    if (highlighted(s, active.column, active.row))
        s.grid->setColour(GridBlock::cell(active.column, active.row), FieldColor);
}

bool SchedulesView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        // Only focus events of an entry grid that has the focus can pass before EntryPage sees
        // them.
        if (const Sheet* s = sheetOf(watched); s && s->focused && focusStaysInGrid(s->grid, type))
            return false;
    }
    return EntryPage::eventFilter(watched, event);
}

void SchedulesView::commitEdits()
{
    for (const Sheet& s : std::as_const(m_sheets))
        s.grid->commitEdit();
}

void SchedulesView::showAll(bool activeToFirstCell)
{
    // One refresh per grid: the views draw the new location's rows once, not cell by cell.
    for (const Sheet& s : std::as_const(m_sheets)) {
        // Re-reads every slot for the location now current.
        s.grid->refreshAll();
        if (activeToFirstCell)
            s.grid->setActiveCell(1, 1);
    }
    m_aFooter->refresh({2, 4, 4, 4});
    m_bFooter->refresh({2, 1, 2, 1});
}

void SchedulesView::refresh()
{
    // A new or opened return: what was being typed belonged to the return before it.
    for (const Sheet& s : std::as_const(m_sheets))
        s.grid->cancelEdit();
    // showAll(true) also puts each grid's active cell on row 1, column 1.
    showAll(true);
}

void SchedulesView::selectLocation(int number)
{
    // 0 or less selects location 1, and a number above LocationCount selects the last.
    number = std::clamp(number, 1, LocationCount);
    DocumentState& st = document().state();
    // Committing before CurrentLocation changes puts a pending entry into the old location's slot,
    // since slot reads location() at each access.
    if (number != location()) {
        // What is being typed belongs to the location it was typed in.
        commitEdits();
        st.CurrentLocation = number;
        showAll(true);
    }
    // Written even when unchanged, so a stored 0 becomes 1 when location 1 is selected.
    st.CurrentLocation = number;
    // The caption and the signal follow every call, including one for the location already shown.
    document().setSchedulesTabCaption(SchedulesTabCaption + QStringLiteral(" - Loc. ") + QString::number(number));
    emit locationSelected(number);
}

bool SchedulesView::showCell(int number, Schedule schedule, int row, int column)
{
    Grid* g = grid(schedule);
    // An out-of-range location, row or column, or a schedule without a grid, returns false and
    // changes nothing.
    if (!g || number < 1 || number > LocationCount || row < 1 || row > g->rows() || column < 1 || column > g->columns())
        return false;
    selectLocation(number);
    emit frontRequested();
    g->commitEdit();
    g->setActiveCell(column, row);
    Sheet& s = sheet(schedule);
    // A grid without the focus gets it below, and focusEntered would move a cell outside the entry
    // area, such as Schedule A's column 7, back to row 1; m_keepActiveCell keeps it where it is.
    m_keepActiveCell = s.focused ? nullptr : g;
    // A grid with the focus already highlighted and showed the cell as it moved; one getting it does
    // so as the focus comes in.
    g->setFocus(Qt::OtherFocusReason);
    return true;
}

void SchedulesView::enterScheduleA()
{
    Grid* g = grid(Schedule::A);
    g->setActiveCell(1, 1);
    // The active cell is set before the focus arrives, so focusEntered finds it inside the entry
    // area and highlights it.
    g->setFocus(Qt::TabFocusReason);
}

bool SchedulesView::focusPlace(const Place& place)
{
    if (place.kind != Place::Kind::ScheduleCell && place.kind != Place::Kind::ScheduleTotal)
        return EntryPage::focusPlace(place);
    // ScheduleKind is mapped one to one onto Schedule.
    Schedule schedule = Schedule::A;
    switch (place.schedule) {
    case ScheduleKind::A:
        schedule = Schedule::A;
        break;
    case ScheduleKind::B:
        schedule = Schedule::B;
        break;
    case ScheduleKind::C:
        schedule = Schedule::C;
        break;
    case ScheduleKind::D1:
        schedule = Schedule::D1;
        break;
    case ScheduleKind::D2:
        schedule = Schedule::D2;
        break;
    }
    if (place.kind == Place::Kind::ScheduleCell)
        return showCell(place.location, schedule, place.row, place.column);

    // The totals take no input: the column they add up, with the total under it in view.
    Grid* footer = nullptr;
    int column = 0;
    // Schedule A's first total points at column 5 (original cost), the second at column 7
    // (remaining cost), and Schedule B's one total at column 3; other schedules have no totals and
    // return false.
    if (schedule == Schedule::A && (place.column == 1 || place.column == 2)) {
        footer = m_aFooter;
        column = place.column == 1 ? 5 : 7;
    } else if (schedule == Schedule::B) {
        footer = m_bFooter;
        column = 3;
    }
    if (!footer || !showCell(place.location, schedule, 1, column))
        return false;
    // showCell brings row 1 of the column into view; this brings the totals grid into view as
    // well.
    ensureWidgetVisible(footer);
    return true;
}

} // namespace korva

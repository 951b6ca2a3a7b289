#include "core/print/SchedulesRenderer.h"

#include "core/print/PrintHelpers.h"
#include "core/print/PrintSurface.h"
#include "core/record/Return.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace korva {

namespace {

// Positions are millimetres in the 208 x 271 mm design frame; the tables run from 8.5 to 207.5 across.
constexpr double TableLeft = 8.5;
constexpr double TableRight = 207.5;
constexpr double RowHeight = 4.23;

// Sizes of the wording in points, before the fit factor s.
constexpr double HeaderSize = 7.5;
constexpr double HeadingSize = 8.125;
constexpr double TitleSize = 11.25;
constexpr double NameSize = 14.375;
constexpr double LeaseDescriptionSize = 6.125;
constexpr double TotalNoteSize = 7;
// Sizes used as they are.
constexpr double ScheduleANoteSize = 7;
constexpr double FooterSize = 7;

// Rule widths in device pixels: section rules and the rules of the rows.
constexpr int HeavyRule = 10;
constexpr int RowRule = 6;

// Height a part still needs on the sheet before it is begun (mm).
constexpr double NeedRow = 6;
constexpr double NeedScheduleATotals = 14;
constexpr double NeedScheduleBC = 23;
constexpr double NeedScheduleBTotal = 8;
constexpr double NeedScheduleD = 27;

const QString FooterForm = QStringLiteral(" FP-31 P3");

// Starts the next sheet at its top-left corner.
void startSheet(PrintSurface& s)
{
    s.newPage();
    s.CurrentX = 0;
    s.CurrentY = 0;
}

// A rule across the table at y (a position on the sheet).
void tableRule(PrintSurface& s, const FitLayout& fit, double y)
{
    s.line(TableLeft * fit.sx, y, TableRight * fit.sx, y);
}

// The form mark at the foot of a sheet, on the current line from x1, the form name from x2.
void footer(PrintSurface& s, double x1, double x2, const QString& revision)
{
    s.FontName = Arial;
    s.FontSize = FooterSize;
    s.FontBold = false;
    s.FontUnderline = false;
    s.CurrentX = x1;
    s.printOn(revision);
    s.CurrentX = x2;
    s.printLine(FooterForm);
}

// How a cell of a row is placed: as a label one digit-width right of x1, centred between x1 and x2, or
// ending one digit-width left of x1.
enum class Place { Label, Centred, Right };

struct RowCell
{
    int column;
    Place place;
    double x1;
    double x2 = 0;
};

// The rows of one schedule: the column edges inside the table, where each printed cell goes, the columns
// of which one must hold text for the row to be printed, and the ruled rows drawn at the least.
struct RowLayout
{
    std::vector<double> edges;
    std::vector<RowCell> cells;
    std::vector<int> keys;
    int storedRows = 0;
    int minimumRows = 0;
};

using CellOf = std::function<const QString&(int row, int column)>;

// A column heading line, centred between x1 and x2, dy millimetres below the top of the heading area.
struct Heading
{
    double x1;
    double x2;
    double dy;
    QString text;
};

// The headings of a column of Schedules C, D-1 and D-2: its number, then one or two heading lines; a
// single line stands on the lower of the two.
void numberedColumn(std::vector<Heading>& out, double x1, double x2, const QString& number,
                    std::initializer_list<QString> lines)
{
    out.push_back({x1, x2, 2, number});
    double dy = lines.size() == 1 ? 8 : 5;
    for (const QString& line : lines) {
        out.push_back({x1, x2, dy, line});
        dy += 3;
    }
}

// Draws the attachment of one location, sheet after sheet.
class AttachmentPrinter
{
public:
    AttachmentPrinter(PrintSurface& s, const Return& ret, const FitLayout& fit, const PageFrame& frame,
                      LocationAttachment& at)
        : s(s), ret(ret), t(ret.locations), fit(fit), frame(frame), at(at)
    {
    }

    void print()
    {
        header();
        scheduleA();
        scheduleB();
        scheduleC();
        scheduleD(
            QStringLiteral("Schedule D-1"),
            QStringLiteral("Leased tangible personal property in your possession.  To be completed by lessee "
                           "(other than QHTC) only (see specific instructions for Schedule D-1.)"),
            [this](int r, int c) -> const QString& { return t.ScheduleD1Rows(LocationTable::row(at.location, r), c); });
        scheduleD(
            QStringLiteral("Schedule D-2"),
            QStringLiteral("Leased tangible personal property in DC (other than leased to a QHTC)To be "
                           "completed by lessor only (see the specific instructions for Schedule D-2.)"),
            [this](int r, int c) -> const QString& { return t.ScheduleD2Rows(LocationTable::row(at.location, r), c); });
        closing();
    }

private:
    double x(double designX) const { return designX * fit.sx; }
    double y(double designY) const { return designY * fit.sy; }
    // The text helpers take positions of the design frame and scale them; a position already on the
    // sheet (a row's bottom) is handed to them unscaled again so that texts stay inside their rows.
    double design(double sheetY) const { return sheetY / fit.sy; }

    void header()
    {
        s.FontName = Arial;
        s.FontUnderline = false;
        s.FontSize = HeaderSize * fit.s;
        s.FontBold = true;
        s.CurrentX = 80;
        s.CurrentY = 0;
        s.printOn(QStringLiteral("Attachment for Location"));
        s.FontTransparent = true;
        s.printLine(QStringLiteral("  ") + t.LocationAddress(at.location, 1));
        s.CurrentX = s.ScaleWidth() / 2;
        s.printLine(t.LocationAddress(at.location, 2));
        s.FontBold = false;

        s.CurrentY = y(4);
        s.CurrentX = 8.5;
        s.FontSize = TitleSize * fit.s;
        s.printOn(QStringLiteral("Name: "));
        s.FontBold = true;
        s.FontUnderline = true;
        s.printLine(ret.frmPage1.txtName);

        s.CurrentY = y(4);
        s.CurrentX = 100;
        s.FontUnderline = false;
        s.printOn(QStringLiteral("FEIN/SSN "));
        s.FontUnderline = true;
        s.printOn(ret.frmPage1.TaxpayerIDNo);
        s.FontUnderline = false;
        s.CurrentX = 190;
        s.printLine(PrintSurface::numberText(FormYear));

        s.CurrentY = y(9.5);
        s.CurrentX = x(8.5);
        s.FontSize = TitleSize * fit.s;
        s.FontBold = true;
        s.printOn(QStringLiteral("Use only the straight-line depreciation method"));
        s.CurrentX = x(175);
        justifiedLine(s, QString::number(FormYear) + QStringLiteral(" - PAGE 3.1"), x(TableRight));

        s.DrawWidth = HeavyRule;
        tableRule(s, fit, y(13.5));
        s.DrawWidth = RowRule;
        tableRule(s, fit, y(23.5));
    }

    void scheduleA()
    {
        s.FontSize = NameSize * fit.s;
        s.FontBold = true;
        s.CurrentX = x(8.5);
        s.CurrentY = y(17);
        s.printLine(QStringLiteral("Schedule A"));
        s.FontBold = false;
        s.FontSize = ScheduleANoteSize;
        s.CurrentX = x(48);
        s.CurrentY = y(15.5);
        s.printLine(QStringLiteral("Books DVDs and other reference material, furniture, fixtures, machinery and "
                                   "equipment, unregistered motor vehicles, unregistered"));
        s.CurrentX = x(48);
        s.CurrentY = y(19.5);
        s.printLine(QStringLiteral("trailers and other tangible personal property. (If total cost is over $225,000, "
                                   "attach a copy of your latest balance sheet.)"));

        struct Column
        {
            double x1, x2;
            QString number, upper, middle, lower;
        };
        const QString begin = QString::number(TaxYearBegin);
        const Column columns[] = {
            {8.5, 42, QStringLiteral("(1)"), {}, QStringLiteral("Type of"), QStringLiteral("Property")},
            {42, 72, QStringLiteral("(2)"), QStringLiteral("Date"), QStringLiteral("Acquired"),
             QStringLiteral("Month/Year")},
            {72, 97.5, QStringLiteral("(3)"), {}, QStringLiteral("Depreciation"), QStringLiteral("Rate Used")},
            {97.5, 131.5, QStringLiteral("(4)"), {}, QStringLiteral("Original"), QStringLiteral("Cost")},
            {131.5, 169.5, QStringLiteral("(5)"), QStringLiteral("Accumulated"), QStringLiteral("Depreciation"),
             QStringLiteral("as of June 30, ") + begin},
            {169.5, 207.5, QStringLiteral("(6)"), QStringLiteral("Remaining Cost"), QStringLiteral("(Current Value)"),
             QStringLiteral("July 1, ") + begin},
        };
        s.FontSize = HeadingSize * fit.s;
        for (const Column& c : columns) {
            centredBetween(s, fit, c.x1, c.x2, 25, c.number);
            if (!c.upper.isEmpty())
                centredBetween(s, fit, c.x1, c.x2, 32, c.upper);
            centredBetween(s, fit, c.x1, c.x2, 35.5, c.middle);
            centredBetween(s, fit, c.x1, c.x2, 39, c.lower);
        }
        const RowLayout layout{
            {42, 72, 97.5, 131.5, 169.5},
            {{2, Place::Label, 9},
             {3, Place::Centred, 42, 72},
             {4, Place::Right, 97.5},
             {5, Place::Right, 131.5},
             {6, Place::Right, 169.5},
             {7, Place::Right, 207.5}},
            {2},
            ScheduleARowsPerLocation,
            16,
        };
        // The separators run from the rule above the headings down to where the last heading left the
        // position, which is where the rows begin.
        const double bottom = s.CurrentY;
        for (double edge : layout.edges)
            s.line(x(edge), y(23.5), x(edge), bottom);

        rows(layout, [this](int r, int c) -> const QString& {
            return t.ScheduleARows(LocationTable::aRow(at.location, r), c);
        });
        scheduleATotals();
    }

    void scheduleATotals()
    {
        LocationAttachmentStep(s, ret, fit, at, NeedScheduleATotals);
        const double y0 = s.CurrentY;
        const double y1 = y0 + y(13);
        tableRule(s, fit, y0);
        for (double edge : {97.5, 131.5, 169.5})
            s.line(x(edge), y0, x(edge), y1);
        boldRightLabel(s, fit, 131.5, design(y1) - 1, t.ScheduleATotals(at.location, 1));
        boldRightLabel(s, fit, TableRight, design(y1) - 1, t.ScheduleATotals(at.location, 2));

        s.FontBold = false;
        s.FontSize = HeadingSize * fit.s;
        s.CurrentX = 8.5;
        s.CurrentY = y1 - s.textHeight() - y(6);
        s.printLine(QStringLiteral("Total Original Cost (Also enter on appropriate Line(s) 1, 2, and/or 3 of"));
        s.CurrentX = 8.5;
        s.printLine(QStringLiteral("Col. A, page 2 of FP-31)."));
        s.CurrentY = y1 - s.textHeight() - y(1.5);
        s.CurrentX = x(99);
        s.printOn(QStringLiteral("$"));
        s.CurrentX = x(171);
        s.printOn(QStringLiteral("$"));

        s.FontSize = TotalNoteSize * fit.s;
        const double top = design(y0);
        centredBetween(s, fit, 131.5, 169.5, top + 0.2, QStringLiteral("Total Remaining Cost (Current"));
        centredBetween(s, fit, 131.5, 169.5, top + 3.2, QStringLiteral("Value) (Also enter on appropriate"));
        centredBetween(s, fit, 131.5, 169.5, top + 6.2, QStringLiteral("Line(s) 1, 2, and/or 3 of Col. B,"));
        centredBetween(s, fit, 131.5, 169.5, top + 9.2, QStringLiteral("page 2 of FP-31.)"));
        // The next schedule's rule closes the totals box.
        s.CurrentY = y1;
    }

    void scheduleB()
    {
        const double top = sectionOpening(NeedScheduleBC, QStringLiteral("Schedule B"),
                                          QStringLiteral("Cost of office and other supplies on hand as of July 1, ") +
                                              QString::number(TaxYearBegin) + QStringLiteral("."),
                                          HeadingSize);
        const RowLayout layout{
            {104, 178}, {{1, Place::Label, 9}, {2, Place::Label, 104}, {3, Place::Right, 207.5}},
            {1},        ScheduleRowsPerLocation,
            4,
        };
        headings(top, {
                          {8.5, 104, 3, QStringLiteral("Type of Supplies")},
                          {104, 178, 0.1, QStringLiteral("Basis of Valuation if Other")},
                          {104, 178, 3, QStringLiteral("Than Physical Inventory")},
                          {178, 207.5, 0.1, QStringLiteral("Remaining Cost")},
                          {178, 207.5, 3, QStringLiteral("(Current Value)")},
                      });
        headingSeparators(top, layout.edges);
        rows(layout,
             [this](int r, int c) -> const QString& { return t.ScheduleBRows(LocationTable::row(at.location, r), c); });
        scheduleBTotal();
    }

    // The total row of Schedule B. Its wording and "$" stand as the "$" of the Schedule A totals, the amount
    // as the amounts there: 1.5 mm and 1 mm above the row's bottom.
    void scheduleBTotal()
    {
        LocationAttachmentStep(s, ret, fit, at, NeedScheduleBTotal);
        const double y0 = s.CurrentY;
        const double y1 = y0 + y(7);
        tableRule(s, fit, y0);
        s.FontBold = false;
        s.FontSize = HeadingSize * fit.s;
        s.CurrentY = y1 - s.textHeight() - y(1.5);
        s.CurrentX = 8.5;
        s.printOn(QStringLiteral("Total original cost of supplies on hand (Enter on Line 4 in both Col. A. and Col. "
                                 "B, Page 2 of FP-31.)"));
        s.CurrentX = x(179);
        s.printOn(QStringLiteral("$"));
        boldRightLabel(s, fit, TableRight, design(y1) - 1, t.ScheduleBTotal(at.location));
        s.CurrentY = y1;
    }

    void scheduleC()
    {
        const double top = sectionOpening(
            NeedScheduleBC, QStringLiteral("Schedule C"),
            QStringLiteral("Tangible personal property reported on last year's return and disposed of subsequently."),
            HeadingSize);
        const RowLayout layout{
            {35, 49, 72, 91, 114.5, 182},
            {{1, Place::Label, 9},
             {2, Place::Centred, 35, 50},
             {3, Place::Right, 72},
             {4, Place::Centred, 72, 91},
             {5, Place::Label, 91},
             {6, Place::Label, 114.5},
             {7, Place::Right, 207.5}},
            {1, 6},
            ScheduleRowsPerLocation,
            3,
        };
        std::vector<Heading> h;
        numberedColumn(h, 8.5, 35, QStringLiteral("(1)"), {QStringLiteral("Type of"), QStringLiteral("Property")});
        numberedColumn(h, 35, 49, QStringLiteral("(2)"), {QStringLiteral("Date"), QStringLiteral("Acquired")});
        numberedColumn(h, 49, 72, QStringLiteral("(3)"), {QStringLiteral("Original"), QStringLiteral("Cost")});
        numberedColumn(h, 72, 91, QStringLiteral("(4)"), {QStringLiteral("Date of"), QStringLiteral("Disposition")});
        numberedColumn(h, 91, 114.5, QStringLiteral("(5)"),
                       {QStringLiteral("Method of"), QStringLiteral("Disposition")});
        numberedColumn(h, 114.5, 182, QStringLiteral("(6)"),
                       {QStringLiteral("Name and Address of"), QStringLiteral("Purchaser")});
        numberedColumn(h, 182, 207.5, QStringLiteral("(7)"), {QStringLiteral("Sales"), QStringLiteral("Price")});
        headings(top, h);
        s.CurrentX = 116;
        s.FontBold = true;
        s.FontUnderline = true;
        s.printLine(QStringLiteral("IF SOLD"));
        s.FontUnderline = false;
        s.FontBold = false;
        headingSeparators(top, layout.edges);
        rows(layout,
             [this](int r, int c) -> const QString& { return t.ScheduleCRows(LocationTable::row(at.location, r), c); });
    }

    void scheduleD(const QString& name, const QString& description, const CellOf& cell)
    {
        const double top = sectionOpening(NeedScheduleD, name, description, LeaseDescriptionSize);
        const RowLayout layout{
            {51, 110, 140, 173.5},
            {{1, Place::Label, 9},
             {2, Place::Label, 51},
             {3, Place::Right, 140},
             {4, Place::Centred, 140, 173.5},
             {5, Place::Right, 207.5}},
            {1, 2},
            ScheduleRowsPerLocation,
            4,
        };
        std::vector<Heading> h;
        numberedColumn(h, 8.5, 51, QStringLiteral("(1)"), {QStringLiteral("Type of"), QStringLiteral("Property")});
        numberedColumn(h, 51, 110, QStringLiteral("(2)"), {QStringLiteral("Owner's Name and Complete Address")});
        numberedColumn(h, 110, 140, QStringLiteral("(3)"), {QStringLiteral("Original"), QStringLiteral("Cost")});
        numberedColumn(h, 140, 173.5, QStringLiteral("(4)"), {QStringLiteral("Date Lease"), QStringLiteral("Started")});
        numberedColumn(h, 173.5, 207.5, QStringLiteral("(5)"), {QStringLiteral("Annual"), QStringLiteral("Rent")});
        headings(top, h);
        headingSeparators(top, layout.edges);
        rows(layout, cell);
    }

    // Opens Schedules B to D-2: a heavy rule at the current position, the name band of 7 mm with the
    // schedule's name and description, and a second rule that is the top of the heading area. Returns that
    // top; the font is left at the size of the column headings.
    double sectionOpening(double needed, const QString& name, const QString& description, double descriptionSize)
    {
        s.DrawWidth = HeavyRule;
        LocationAttachmentStep(s, ret, fit, at, needed);
        const double y0 = s.CurrentY;
        tableRule(s, fit, y0);
        s.DrawWidth = RowRule;
        const double top = y0 + y(7);
        tableRule(s, fit, top);

        s.FontSize = NameSize * fit.s;
        s.FontBold = true;
        s.CurrentX = x(8.5);
        s.CurrentY = y0 + y(1);
        s.printOn(name);
        s.FontBold = false;
        s.FontSize = descriptionSize * fit.s;
        s.CurrentX = x(48);
        s.CurrentY = y0 + y(1 + 1.8);
        s.printLine(description);
        s.FontSize = HeadingSize * fit.s;
        return top;
    }

    void headings(double top, const std::vector<Heading>& lines)
    {
        for (const Heading& h : lines)
            centredBetween(s, fit, h.x1, h.x2, design(top) + h.dy, h.text);
    }

    // The separators of the heading area run from its top down to where the last heading line left the
    // position; they stay below the name band, whose description crosses the columns, and the rows begin
    // at their lower end.
    void headingSeparators(double top, const std::vector<double>& edges)
    {
        const double bottom = s.CurrentY;
        for (double edge : edges)
            s.line(x(edge), top, x(edge), bottom);
    }

    // A ruled row from the current position: its top rule and the separators down to its bottom, where
    // the position is left. Returns the bottom.
    double rowBox(const std::vector<double>& edges)
    {
        const double y0 = s.CurrentY;
        const double y1 = y0 + y(RowHeight);
        tableRule(s, fit, y0);
        for (double edge : edges)
            s.line(x(edge), y0, x(edge), y1);
        s.CurrentY = y1;
        return y1;
    }

    static bool isPrinted(const RowLayout& layout, const CellOf& cell, int row)
    {
        for (int column : layout.keys) {
            if (!cell(row, column).isEmpty())
                return true;
        }
        return false;
    }

    // The filled rows of a schedule, each begun on a sheet with room for it, then blank rows up to the
    // schedule's least number of rows.
    void rows(const RowLayout& layout, const CellOf& cell)
    {
        at.rows = 0;
        for (int r = 1; r <= layout.storedRows; ++r) {
            if (!isPrinted(layout, cell, r))
                continue;
            ++at.rows;
            LocationAttachmentStep(s, ret, fit, at, NeedRow);
            const double bottom = rowBox(layout.edges);
            for (const RowCell& c : layout.cells)
                cellText(c, bottom, cell(r, c.column));
            s.CurrentY = bottom;
        }
        for (int r = at.rows; r < layout.minimumRows; ++r)
            rowBox(layout.edges);
    }

    // A cell's text in 7.5 pt bold, standing one line above the row's bottom.
    void cellText(const RowCell& c, double bottom, const QString& text)
    {
        switch (c.place) {
        case Place::Label:
            boldLabel(s, fit, c.x1, design(bottom), text);
            break;
        case Place::Right:
            boldRightLabel(s, fit, c.x1, design(bottom), text);
            break;
        case Place::Centred:
            s.FontBold = true;
            s.FontSize = 7.5 * fit.sy;
            centredAbove(s, fit, c.x1, c.x2, design(bottom), text);
            s.FontBold = false;
            break;
        }
    }

    // The end of the location: a heavy rule under the last row and the form mark at the foot of the sheet.
    void closing()
    {
        s.DrawWidth = HeavyRule;
        tableRule(s, fit, s.CurrentY);
        s.DrawWidth = RowRule;
        s.CurrentY = s.ScaleHeight() - 7;
        footer(s, 10 - frame.offX, 86 - frame.offX, QStringLiteral("Rev. 02/15"));
    }

    PrintSurface& s;
    const Return& ret;
    const LocationTable& t;
    const FitLayout& fit;
    const PageFrame& frame;
    LocationAttachment& at;
};

} // namespace

void LocationAttachmentStep(PrintSurface& s, const Return& ret, const FitLayout& fit, LocationAttachment& at,
                            double needed)
{
    if (s.CurrentY + needed + 5 < s.ScaleHeight())
        return;

    tableRule(s, fit, s.CurrentY);
    footer(s, 10, 86, QStringLiteral("Rev. 03/14"));
    startSheet(s);
    ++at.sheet;

    const LocationTable& t = ret.locations;
    s.FontSize = HeaderSize * fit.s;
    s.FontBold = true;
    const double middle = s.ScaleWidth() / 2;
    s.CurrentX = middle;
    s.printLine(QStringLiteral("Attachment for Location"));
    s.CurrentX = middle;
    s.printLine(t.LocationAddress(at.location, 1));
    s.CurrentX = middle;
    s.printLine(t.LocationAddress(at.location, 2));

    s.CurrentY = 4 * fit.sy;
    s.CurrentX = 8.5;
    s.FontSize = TitleSize * fit.s;
    s.printOn(QStringLiteral("FEIN/SSN "));
    s.FontUnderline = true;
    s.printOn(ret.frmPage1.TaxpayerIDNo);

    s.CurrentY = 9.5 * fit.sy;
    s.CurrentX = 8.5 * fit.sx;
    s.printOn(QStringLiteral("STRAIGHT LINE METHOD OF DEPRECIATION MUST BE USED"));
    s.CurrentX = 175 * fit.sx;
    justifiedLine(s, QString::number(FormYear) + QStringLiteral(" - PAGE 3. ") + QString::number(at.sheet),
                  TableRight * fit.sx);
    s.FontUnderline = false;
}

void RenderSchedules(PrintSurface& s, const Return& ret)
{
    s.setScaleMillimetres();
    const PageFrame frame = PageFrame::of(s.metrics());
    const FitLayout fit = FitLayout::of(s);
    s.FontName = Arial;
    s.FontItalic = false;
    s.FontUnderline = false;
    s.drawStyle = DrawStyle::Solid;

    bool first = true;
    for (int location = 1; location <= LocationCount; ++location) {
        if (ret.locations.LocationAddress(location, 1).isEmpty())
            continue;
        // The first attachment uses the sheet the print job is on, every further one starts a sheet.
        if (!first)
            startSheet(s);
        first = false;
        LocationAttachment at;
        at.location = location;
        AttachmentPrinter(s, ret, fit, frame, at).print();
    }
}

bool PrintSchedules(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    return runRenderer(prompter, SchedulesErrorSentence, [&] { RenderSchedules(s, ret); });
}

} // namespace korva

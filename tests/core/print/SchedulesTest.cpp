/*
 * Tests the location schedules renderer. Each location whose first address line is set gets an
 * attachment starting on a new sheet: a header, Schedules A, B, C, D-1 and D-2, and a footer,
 * running onto continuation sheets when rows no longer fit. The local helpers read the trace only:
 * tableRules gathers full-width horizontal rules, sheets counts NewPage entries, and findTextOn
 * and countTexts locate texts. oneLocation and sixtyRows build returns. Most tests go through
 * RenderSchedules, the page-break test drives LocationAttachmentStep directly, and the message
 * tests use PrintSchedules with a ScriptedPrompter.
 */
#include "core/print/PrintFixture.h"

#include "core/print/PrintHelpers.h"
#include "core/print/SchedulesRenderer.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace korva;
using namespace korva::test;

namespace {

// The letter sheet's height in millimetres; footers and the bottom-of-sheet bounds are measured
// from it.
constexpr double SheetHeight = 279.4;

Return oneLocation()
{
    // Location 1 with both address lines and nothing in any schedule, so every schedule prints
    // only its blank rows.
    Return r;
    r.frmPage1.txtName = "Corner Deli LLC";
    r.frmPage1.TaxpayerIDNo = "521234567";
    r.locations.LocationAddress(1, 1) = "100 H St NE";
    r.locations.LocationAddress(1, 2) = "Washington DC 20002";
    return r;
}

// Width of a text in Arial of the given size, in millimetres.
double widthOf(const QString& text, double size, bool bold)
{
    // A throwaway surface on its own PDF gives widths independent of the renderer, used to predict
    // right-aligned and centred positions. The surface is declared after the directory, so it is
    // destroyed first.
    QTemporaryDir dir;
    PdfTarget target(dir.filePath("measure.pdf"));
    PrintSurface s(target);
    s.setScaleMillimetres();
    s.FontName = Arial;
    s.FontSize = size;
    s.FontBold = bold;
    return s.textWidth(text);
}

// The y of every rule across the whole table on a sheet, top to bottom.
QList<double> tableRules(const Trace& trace, int sheet, double left = 8.5, double right = 207.5)
{
    // Only horizontal lines (y equal to y2) running exactly from left to right count. The defaults
    // 8.5 and 207.5 are the table's unscaled edges, and the narrow-area test passes scaled ones.
    QList<double> out;
    for (const TraceEntry& e : trace) {
        if (e.kind == TraceEntry::Line && e.sheet == sheet && std::fabs(e.x - left) < 1e-6 &&
            std::fabs(e.x2 - right) < 1e-6 && std::fabs(e.y - e.y2) < 1e-9)
            out.append(e.y);
    }
    std::sort(out.begin(), out.end());
    return out;
}

qsizetype countBetween(const QList<double>& ys, double from, double to)
{
    // Strict bounds with 0.01 mm slack, so rules lying at from or to themselves are not counted.
    return std::count_if(ys.begin(), ys.end(), [&](double y) { return y > from + 0.01 && y < to - 0.01; });
}

qsizetype countTexts(const Trace& trace, const QString& text)
{
    return std::count_if(trace.begin(), trace.end(),
                         [&](const TraceEntry& e) { return e.kind == TraceEntry::Text && e.text == text; });
}

int sheets(const Trace& trace)
{
    // One more than the NewPage entries, so a trace with no page break, even an empty one, counts
    // as one sheet.
    return 1 + int(std::count_if(trace.begin(), trace.end(),
                                 [](const TraceEntry& e) { return e.kind == TraceEntry::NewPage; }));
}

const TraceEntry* findTextOn(const Trace& trace, int sheet, const QString& text)
{
    for (const TraceEntry& e : trace) {
        if (e.kind == TraceEntry::Text && e.sheet == sheet && e.text == text)
            return &e;
    }
    return nullptr;
}

// One location with 60 Schedule A rows and a row in each of the other schedules.
Return sixtyRows()
{
    // Sixty Schedule A rows are more than one sheet holds, so the attachment must continue; row(1,
    // 1) is the table row of location 1's first row in Schedules B to D-2.
    Return r = oneLocation();
    for (int row = 1; row <= 60; ++row)
        setScheduleARow(r, 1, row, "1", "07-2016", "10.00", "1,000.00", "100.00");
    LocationTable& l = r.locations;
    const int first = LocationTable::row(1, 1);
    l.ScheduleBRows(first, 1) = "Paper";
    l.ScheduleBRows(first, 3) = "500.00";
    l.ScheduleCRows(first, 1) = "Desk";
    l.ScheduleCRows(first, 2) = "01-05-2010";
    l.ScheduleCRows(first, 6) = "Ann Lee";
    l.ScheduleD1Rows(first, 2) = "Lessor Inc";
    l.ScheduleD1Rows(first, 4) = "02-01-2016";
    l.ScheduleD2Rows(first, 1) = "Copier";
    l.ScheduleD2Rows(first, 5) = "1,200";
    return r;
}

class SchedulesTest : public ::testing::Test
{
protected:
    RenderedPdf render(const Return& ret, const QMarginsF& margins = QMarginsF(), const QString& name = "sch.pdf")
    {
        // Every render without a name overwrites sch.pdf; only the trace is kept.
        return renderPdf(
            dir, name, [&](PrintSurface& s) { RenderSchedules(s, ret); }, margins);
    }
    QTemporaryDir dir;
};

TEST_F(SchedulesTest, HeaderOfALocation)
{
    const Trace t = render(oneLocation()).trace;
    // The first line starts at x 80 on the sheet's top edge, and the address follows on it with
    // two leading blanks; the second address line starts at half the sheet's width.
    EXPECT_EQ(textsAt(t, 80, 0), QStringList{"Attachment for Location"});
    const TraceEntry* address = findText(t, "  100 H St NE");
    ASSERT_NE(address, nullptr);
    EXPECT_NEAR(address->y, 0, 1e-9);
    EXPECT_GT(address->x, 80);
    const TraceEntry* line2 = findText(t, "Washington DC 20002");
    ASSERT_NE(line2, nullptr);
    EXPECT_NEAR(line2->x, 215.9 / 2, 1e-9);
    EXPECT_GT(line2->y, 2);

    EXPECT_EQ(textsAt(t, 8.5, 4), QStringList{"Name: "});
    const TraceEntry* name = findText(t, "Corner Deli LLC");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->bold && name->underline);
    EXPECT_EQ(name->fontSize, 11.25);
    EXPECT_EQ(textsAt(t, 100, 4), QStringList{"FEIN/SSN "});
    const TraceEntry* id = findText(t, "521234567");
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(id->underline);
    EXPECT_EQ(textsAt(t, 190, 4), QStringList{" 2018 "});
    EXPECT_FALSE(findText(t, " 2018 ")->underline);

    const TraceEntry* method = findText(t, "Use only the straight-line depreciation method");
    ASSERT_NE(method, nullptr);
    EXPECT_NEAR(method->x, 8.5, 1e-9);
    EXPECT_NEAR(method->y, 9.5, 1e-9);
    EXPECT_TRUE(method->bold);
    // "2018 - PAGE 3.1" spread from 175 to the right edge, its last word flush right.
    const TraceEntry* year = findText(t, "2018 ");
    ASSERT_NE(year, nullptr);
    EXPECT_NEAR(year->x, 175, 1e-9);
    ASSERT_NE(findText(t, "- "), nullptr);
    ASSERT_NE(findText(t, "PAGE "), nullptr);
    const TraceEntry* page = findText(t, "3.1");
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->x + widthOf("3.1", 11.25, true), 207.5, 1e-6);
    EXPECT_NEAR(page->y, 9.5, 1e-9);

    // The table opens with rules at 13.5 and 23.5 mm, above and below its column headings.
    const QList<double> rules = tableRules(t, 1);
    ASSERT_GE(rules.size(), 2);
    EXPECT_NEAR(rules[0], 13.5, 1e-9);
    EXPECT_NEAR(rules[1], 23.5, 1e-9);
}

TEST_F(SchedulesTest, OneLocationWithThreeRowsFillsTheSchedulesToTheirLeastRows)
{
    Return r = oneLocation();
    // Rows 2, 5 and 9: the filled rows close up.
    for (int row : {2, 5, 9}) {
        setScheduleARow(r, 1, row, "1", "07-2016", "10.00", "1,000.00", "100.00");
        r.locations.ScheduleARows(LocationTable::aRow(1, row), 7) = "900.00";
    }
    r.locations.ScheduleATotals(1, 1) = "3,000.00";
    r.locations.ScheduleATotals(1, 2) = "2,700.00";
    r.locations.ScheduleBTotal(1) = "31";
    const Trace t = render(r).trace;

    EXPECT_EQ(sheets(t), 1);
    const QList<double> rules = tableRules(t, 1);
    // The rule 1 mm above a schedule's title. A missing title gives -100, which fails the ordering
    // assertion below.
    const auto opening = [&](const QString& name) {
        const TraceEntry* e = findText(t, name);
        return e ? e->y - 1 : -100.0;
    };
    const double b = opening("Schedule B"), c = opening("Schedule C"), d1 = opening("Schedule D-1"),
                 d2 = opening("Schedule D-2");
    ASSERT_TRUE(23.5 < b && b < c && c < d1 && d1 < d2) << b << " " << c << " " << d1 << " " << d2;
    // Every opening rule is drawn; between them: A's 16 rows and the totals rule; B's heading rule, 4 rows
    // and its total; C's heading rule and 3 rows; D-1's and D-2's heading rule and 4 rows; the closing rule.
    for (double y : {b, c, d1, d2})
        EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [&](double r) { return std::fabs(r - y) < 1e-6; }));
    // Blank rows pad A to 16, so these counts are each schedule's least rows, not its filled ones.
    EXPECT_EQ(countBetween(rules, 23.5, b), 16 + 1);
    EXPECT_EQ(countBetween(rules, b, c), 1 + 4 + 1);
    EXPECT_EQ(countBetween(rules, c, d1), 1 + 3);
    EXPECT_EQ(countBetween(rules, d1, d2), 1 + 4);
    EXPECT_EQ(countBetween(rules, d2, SheetHeight), 1 + 4 + 1);

    // The filled rows come first, one row height apart, the category not printed.
    const TraceEntry* first = findText(t, "Item 2");
    const TraceEntry* second = findText(t, "Item 5");
    const TraceEntry* third = findText(t, "Item 9");
    ASSERT_TRUE(first && second && third);
    // Rows stand 4.23 mm apart; the filled rows' texts are 7.5 pt bold, starting one "9" width
    // right of 9 mm.
    EXPECT_NEAR(second->y - first->y, 4.23, 1e-6);
    EXPECT_NEAR(third->y - second->y, 4.23, 1e-6);
    EXPECT_TRUE(first->bold);
    EXPECT_EQ(first->fontSize, 7.5);
    const double digit = widthOf("9", 7.5, true);
    EXPECT_NEAR(first->x, 9 + digit, 1e-6);
    // Column 1 holds the category "1", which is never drawn.
    EXPECT_EQ(findText(t, "1"), nullptr);
    EXPECT_EQ(countTexts(t, "07-2016"), 3);
    EXPECT_EQ(countTexts(t, "10.00"), 3);
    for (const TraceEntry& e : t) {
        if (e.kind != TraceEntry::Text)
            continue;
        // Rate, cost, accumulated depreciation and remaining cost end one digit left of their column's edge.
        const QList<std::pair<QString, double>> rightEdges = {
            {"10.00", 97.5}, {"1,000.00", 131.5}, {"100.00", 169.5}, {"900.00", 207.5}};
        for (const auto& [text, edge] : rightEdges) {
            if (e.text == text) {
                EXPECT_NEAR(e.x + widthOf(text, 7.5, true), edge - digit, 1e-6) << text.toStdString();
                EXPECT_TRUE(e.bold);
            }
        }
        if (e.text == "07-2016") {
            // The date is centred on 57 mm: its left plus half its width.
            EXPECT_NEAR(e.x + widthOf(e.text, 7.5, true) / 2, 57, 1e-6);
            EXPECT_TRUE(e.bold);
        }
    }

    // Totals, the stored texts as they are.
    const TraceEntry* totalCost = findText(t, "3,000.00");
    const TraceEntry* totalRemaining = findText(t, "2,700.00");
    ASSERT_TRUE(totalCost && totalRemaining);
    EXPECT_NEAR(totalCost->x + widthOf("3,000.00", 7.5, true), 131.5 - digit, 1e-6);
    EXPECT_NEAR(totalRemaining->y, totalCost->y, 1e-9);
    EXPECT_LT(totalCost->y, b);
    EXPECT_NE(findText(t, "Total Original Cost (Also enter on appropriate Line(s) 1, 2, and/or 3 of"), nullptr);
    EXPECT_NE(findText(t, "page 2 of FP-31.)"), nullptr);
    EXPECT_EQ(countTexts(t, "$"), 3);
    const TraceEntry* bTotal = findText(t, "31");
    ASSERT_NE(bTotal, nullptr);
    EXPECT_TRUE(b < bTotal->y && bTotal->y < c);
    EXPECT_NE(findText(t, "Cost of office and other supplies on hand as of July 1, 2017."), nullptr);
    EXPECT_NE(findText(t, "as of June 30, 2017"), nullptr);

    // 7 mm above the sheet's bottom, at 272.4 mm. "Rev. 02/15" ends an attachment's last sheet and
    // "Rev. 03/14" a sheet that continues, so a one-sheet attachment has none of the latter.
    EXPECT_EQ(textsAt(t, 10, SheetHeight - 7), QStringList{"Rev. 02/15"});
    EXPECT_EQ(textsAt(t, 86, SheetHeight - 7), QStringList{" FP-31 P3"});
    EXPECT_EQ(findText(t, "Rev. 03/14"), nullptr);
}

// Which rows print: Schedule A by its type of property, B by its type of supplies, C by its type of
// property or purchaser, D-1 and D-2 by their type of property or owner.
TEST_F(SchedulesTest, RowsPrintWhenTheirKeyColumnsHoldText)
{
    using Table = QString& (LocationTable::*)(int, int);
    // Each case fills some columns of location 2's seventh row in one schedule, through a pointer
    // to that schedule's accessor, and says whether the row must print.
    struct Case
    {
        const char* name;
        Table table;
        bool scheduleA;
        QList<int> filled;
        bool printed;
    };
    const Case cases[] = {
        {"A without type of property", &LocationTable::ScheduleARows, true, {1, 3, 4, 5, 6, 7}, false},
        {"A with type of property only", &LocationTable::ScheduleARows, true, {2}, true},
        {"B without type of supplies", &LocationTable::ScheduleBRows, false, {2, 3}, false},
        {"B with type of supplies", &LocationTable::ScheduleBRows, false, {1}, true},
        {"C with purchaser only", &LocationTable::ScheduleCRows, false, {6}, true},
        {"C without type or purchaser", &LocationTable::ScheduleCRows, false, {2, 3, 4, 5, 7}, false},
        {"D-1 with owner only", &LocationTable::ScheduleD1Rows, false, {2}, true},
        {"D-2 with type only", &LocationTable::ScheduleD2Rows, false, {1}, true},
        {"D-2 without type or owner", &LocationTable::ScheduleD2Rows, false, {3, 4, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Return r = oneLocation();
        r.locations.LocationAddress(2, 1) = "200 K St";
        // Schedule A rows are indexed through aRow, the others through row.
        const int row = c.scheduleA ? LocationTable::aRow(2, 7) : LocationTable::row(2, 7);
        for (int column : c.filled)
            (r.locations.*c.table)(row, column) = QStringLiteral("cell %1").arg(column);
        const Trace t = render(r).trace;
        for (int column : c.filled) {
            const TraceEntry* e = findText(t, QStringLiteral("cell %1").arg(column));
            // A printed Schedule A row still leaves out column 1, the category.
            const bool shown = c.printed && !(c.scheduleA && column == 1);
            EXPECT_EQ(e != nullptr, shown) << "column " << column;
            if (e) {
                // Location 2 is the second attachment that prints, so its rows fall on sheet 2.
                EXPECT_EQ(e->sheet, 2);
            }
        }
    }
}

TEST_F(SchedulesTest, OnlyLocationsWithAFirstAddressLinePrint)
{
    Return r = oneLocation();
    LocationTable& l = r.locations;
    l.LocationAddress(2, 2) = "second line of two";
    setScheduleARow(r, 2, 1, "1", "07-2016", "10.00", "2,222.00");
    l.ScheduleBRows(LocationTable::row(2, 1), 1) = "paper of two";
    l.LocationAddress(3, 1) = "300 M St SE";
    setScheduleARow(r, 3, 1, "2", "07-2016", "10.00", "3,333.00");
    // Location 2 has no first address line, so it is skipped entirely, rows included, and location
    // 3 takes sheet 2 with no blank sheet between them.
    const Trace t = render(r).trace;

    EXPECT_EQ(sheets(t), 2);
    EXPECT_EQ(countTexts(t, "Attachment for Location"), 2);
    EXPECT_NE(findTextOn(t, 1, "  100 H St NE"), nullptr);
    EXPECT_NE(findTextOn(t, 2, "  300 M St SE"), nullptr);
    EXPECT_NE(findTextOn(t, 2, "3,333.00"), nullptr);
    EXPECT_EQ(findText(t, "second line of two"), nullptr);
    EXPECT_EQ(findText(t, "2,222.00"), nullptr);
    EXPECT_EQ(findText(t, "paper of two"), nullptr);
    // Each attachment starts at the top of its sheet and ends with its own footer.
    EXPECT_EQ(textsAt(t, 80, 0).size(), 2);
    EXPECT_NE(findTextOn(t, 1, "Rev. 02/15"), nullptr);
    EXPECT_NE(findTextOn(t, 2, "Rev. 02/15"), nullptr);

    // Without location 1 the first attachment that prints uses the first sheet.
    l.LocationAddress(1, 1).clear();
    const Trace alone = render(r, QMarginsF(), "alone.pdf").trace;
    EXPECT_EQ(sheets(alone), 1);
    EXPECT_NE(findTextOn(alone, 1, "  300 M St SE"), nullptr);
    EXPECT_EQ(textsAt(alone, 80, 0), QStringList{"Attachment for Location"});
}

TEST_F(SchedulesTest, SixtyRowsRunOntoASecondSheet)
{
    const Trace t = render(sixtyRows()).trace;

    EXPECT_EQ(sheets(t), 2);
    int lastOnFirst = 0;
    for (int row = 1; row <= 60; ++row) {
        const QString item = QStringLiteral("Item %1").arg(row);
        ASSERT_EQ(countTexts(t, item), 1) << row;
        if (findText(t, item)->sheet == 1)
            lastOnFirst = row;
        else
            EXPECT_GT(row, lastOnFirst);
    }
    // The break must fall after row 40 and before row 60, so both sheets hold rows.
    ASSERT_GT(lastOnFirst, 40);
    ASSERT_LT(lastOnFirst, 60);

    // The first sheet closes under its last row: a row needs 6 mm and 5 to spare.
    const TraceEntry* last = findText(t, QStringLiteral("Item %1").arg(lastOnFirst));
    const TraceEntry* closing = findTextOn(t, 1, "Rev. 03/14");
    ASSERT_NE(closing, nullptr);
    EXPECT_NEAR(closing->x, 10, 1e-9);
    EXPECT_GT(closing->y, last->y);
    // The footer stands where the next row would not fit: footer y + 6 + 5 reaches the sheet's
    // bottom, while a row earlier (4.23 mm up) it would not.
    EXPECT_GE(closing->y + 6 + 5, SheetHeight);
    EXPECT_LT(closing->y - 4.23 + 6 + 5, SheetHeight);
    EXPECT_EQ(textsAt(t, 86, closing->y), QStringList{" FP-31 P3"});
    // The table's last full-width rule on sheet 1 is at the footer's y, so the table closes there.
    EXPECT_NEAR(tableRules(t, 1).last(), closing->y, 1e-6);
    EXPECT_EQ(findTextOn(t, 1, "Rev. 02/15"), nullptr);

    // The continuation header, then the rows without the column headings.
    EXPECT_NE(findTextOn(t, 2, "Attachment for Location"), nullptr);
    EXPECT_NEAR(findTextOn(t, 2, "Attachment for Location")->x, 215.9 / 2, 1e-9);
    EXPECT_NE(findTextOn(t, 2, "100 H St NE"), nullptr);
    EXPECT_EQ(textsAt(t, 8.5, 4), QStringList({"Name: ", "FEIN/SSN "}));
    const TraceEntry* method = findTextOn(t, 2, "STRAIGHT LINE METHOD OF DEPRECIATION MUST BE USED");
    ASSERT_NE(method, nullptr);
    EXPECT_TRUE(method->bold && method->underline);
    EXPECT_NEAR(method->y, 9.5, 1e-9);
    // The continuation counter "3. 2" is justified like the first one, its last word "2" ending at
    // 207.5.
    const TraceEntry* two = findTextOn(t, 2, "2");
    ASSERT_NE(two, nullptr);
    EXPECT_NEAR(two->x + widthOf("2", 11.25, true), 207.5, 1e-6);
    EXPECT_NEAR(two->y, 9.5, 1e-9);
    EXPECT_NE(findTextOn(t, 2, "3. "), nullptr);
    // Continuation sheets repeat neither the column headings nor Schedule A's title.
    EXPECT_EQ(findTextOn(t, 2, "Rate Used"), nullptr);
    EXPECT_EQ(findTextOn(t, 2, "Schedule A"), nullptr);
    const TraceEntry* next = findText(t, QStringLiteral("Item %1").arg(lastOnFirst + 1));
    EXPECT_GT(next->y, method->y);
    // The first continued row follows right under the method line, within 20 mm of the top.
    EXPECT_LT(next->y, 20);
    EXPECT_NE(findTextOn(t, 2, "Schedule B"), nullptr);
    EXPECT_NE(findTextOn(t, 2, "Rev. 02/15"), nullptr);
    for (const char* text :
         {"Paper", "500.00", "Desk", "01-05-2010", "Ann Lee", "Lessor Inc", "02-01-2016", "Copier", "1,200"})
        EXPECT_NE(findTextOn(t, 2, text), nullptr) << text;
}

TEST_F(SchedulesTest, PageBreakStepBreaksWhenTheNeededHeightAndFiveMillimetresDoNotFit)
{
    struct Case
    {
        double needed;
        double left; // room below CurrentY
        bool breaks;
    };
    const Case cases[] = {
        {6, 11.01, false},  {6, 10.99, true},  {14, 19.01, false}, {14, 18.99, true},
        {23, 28.01, false}, {23, 27.99, true}, {8, 13.01, false},  {27, 31.99, true},
    };
    Return r = oneLocation();
    r.locations.LocationAddress(3, 1) = "300 M St SE";
    for (const Case& c : cases) {
        // Labels a failure by needed + left.
        SCOPED_TRACE(c.needed + c.left);
        // The attachment state is at sheet 4 for location 3. A break must move it to sheet 5 and
        // print that number as the counter on the new sheet.
        LocationAttachment at;
        at.location = 3;
        at.sheet = 4;
        const Trace t = renderPdf(dir, "step.pdf", [&](PrintSurface& s) {
                            s.setScaleMillimetres();
                            // Puts the cursor so that exactly c.left mm remain below it on the
                            // sheet.
                            s.CurrentY = s.ScaleHeight() - c.left;
                            LocationAttachmentStep(s, r, FitLayout::of(s), at, c.needed);
                        }).trace;
        // A break happens when the room left is under the needed height plus 5 mm: 6 needed fits
        // in 11.01 mm and breaks in 10.99.
        EXPECT_EQ(at.sheet, c.breaks ? 5 : 4);
        EXPECT_EQ(sheets(t), c.breaks ? 2 : 1);
        if (!c.breaks) {
            // When the rows fit, the step draws nothing.
            EXPECT_TRUE(t.isEmpty());
            continue;
        }
        // On a break the continuation footer is drawn at the old CurrentY, before the new sheet.
        EXPECT_EQ(textsAt(t, 10, SheetHeight - c.left), QStringList{"Rev. 03/14"});
        EXPECT_NE(findTextOn(t, 2, "300 M St SE"), nullptr);
        const TraceEntry* counter = findTextOn(t, 2, "5");
        ASSERT_NE(counter, nullptr);
        EXPECT_NEAR(counter->x + widthOf("5", 11.25, true), 207.5, 1e-6);
    }
}

TEST_F(SchedulesTest, NarrowPrintableAreaShrinksAcrossAndScalesTheWording)
{
    Return r = oneLocation();
    setScheduleARow(r, 1, 1, "1", "07-2016", "10.00", "1,000.00");
    // Side margins of 7.95 mm leave 200 mm across, so sx = 200/208. The full sheet height leaves y
    // unscaled, which is why 13.5 and 17 stay as they are.
    const double off = 7.95;
    const double sx = 200.0 / 208;
    const Trace t = render(r, QMarginsF(off, 0, off, 0)).trace;

    const QList<double> rules = tableRules(t, 1, off + 8.5 * sx, off + 207.5 * sx);
    ASSERT_GE(rules.size(), 2);
    EXPECT_NEAR(rules[0], 13.5, 1e-9);
    const TraceEntry* title = findText(t, "Schedule A");
    ASSERT_NE(title, nullptr);
    // Table positions are scaled by sx and shifted by the left margin: 7.95 + 8.5 * 200/208.
    EXPECT_NEAR(title->x, off + 8.5 * sx, 1e-9);
    EXPECT_NEAR(title->y, 17, 1e-9);
    EXPECT_NEAR(title->fontSize, 14.375 * sx, 1e-9);
    // Positions given unscaled stay where they are; the footer stands on the sheet.
    const TraceEntry* name = findText(t, "Name: ");
    ASSERT_NE(name, nullptr);
    // "Name: " keeps its unscaled x beyond the margin, but its font shrinks by sx like the
    // headings'.
    EXPECT_NEAR(name->x, off + 8.5, 1e-9);
    EXPECT_NEAR(name->fontSize, 11.25 * sx, 1e-9);
    EXPECT_EQ(textsAt(t, 10, SheetHeight - 7), QStringList{"Rev. 02/15"});
    // Row texts keep 7.5 pt.
    const TraceEntry* item = findText(t, "Item 1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->fontSize, 7.5);
    EXPECT_NEAR(item->x, off + (9 + widthOf("9", 7.5, true)) * sx, 1e-6);
    const TraceEntry* page = findText(t, "3.1");
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->x + widthOf("3.1", 11.25 * sx, true), off + 207.5 * sx, 1e-6);
}

TEST_F(SchedulesTest, EveryTextLandsWhereItIsDrawn)
{
    // A printer with unprintable margins, so that the top line stands inside the sheet.
    const RenderedPdf pdf = render(sixtyRows(), QMarginsF(4.2, 3.1, 4.2, 3.1));
    ASSERT_EQ(sheets(pdf.trace), 2);
    expectTextsWhereDrawn(pdf);
}

TEST_F(SchedulesTest, TenFullLocationsPrintWithoutAMessage)
{
    // The filled return has ten locations that print; the whole run must finish in under 20 s,
    // return true and show no message.
    const Return r = filledReturn();
    ScriptedPrompter prompter;
    QElapsedTimer timer;
    timer.start();
    bool whole = false;
    const Trace t = renderPdf(dir, "full.pdf", [&](PrintSurface& s) { whole = PrintSchedules(s, r, prompter); }).trace;
    const qint64 elapsed = timer.elapsed();
    EXPECT_TRUE(whole);
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_LT(elapsed, 20000);

    EXPECT_EQ(countTexts(t, "Rev. 02/15"), 10);
    EXPECT_EQ(countTexts(t, "Attachment for Location"), sheets(t));
    // Every sheet carries the header, each of the ten attachments ends with one "Rev. 02/15", and
    // every other sheet ends with "Rev. 03/14".
    EXPECT_EQ(countTexts(t, "Rev. 03/14") + 10, sheets(t));
    EXPECT_NE(findText(t, "Asset 2000"), nullptr);
    EXPECT_NE(findText(t, "d2-300.5"), nullptr);
    // Every row printed finds room on its sheet.
    for (const TraceEntry& e : t) {
        if (e.kind == TraceEntry::Text || e.kind == TraceEntry::Line) {
            // Nothing drawn may extend past the sheet's bottom edge.
            ASSERT_LE(std::max(e.y, e.y2), SheetHeight) << e.text.toStdString() << " on sheet " << e.sheet;
        }
    }
}

TEST_F(SchedulesTest, AFailureIsToldOnceWithTheClosingSentence)
{
    ScriptedPrompter prompter;
    // A printable area narrower than nothing leaves no font size to print with.
    renderPdf(
        dir, "fail.pdf", [&](PrintSurface& s) { EXPECT_FALSE(PrintSchedules(s, filledReturn(), prompter)); },
        QMarginsF(120, 0, 120, 0));
    EXPECT_EQ(prompter.texts(),
              QStringList{"Error 380\nInvalid property value\n\nThe error occurred while printing schedules."});
}

} // namespace

/*
 * Builds page 2 of the return as one scrolling surface of widgets placed top to bottom, each build
 * step taking a y and returning the bottom of what it placed. Text and masked fields are bound to
 * Page2 members through pointers to members and write the record as they change; refresh writes
 * the record back into them under the m_refreshing guard, so loading never marks the return
 * changed. The computation grid reads and writes the record's cells through a storage callback.
 * Each commit recomputes the lines, is checked against m_shown (the amounts last shown) and is put
 * back to them when a line would overflow.
 */
#include "gui/pages/Page2View.h"

#include "core/document/ReturnDocument.h"
#include "core/platform/Prompter.h"
#include "core/print/PrintHelpers.h"
#include "core/review/Finding.h"
#include "core/settings/PreparerProfile.h"
#include "core/tax/TaxComputation.h"
#include "gui/pages/PageParts.h"
#include "gui/widgets/BarcodeView.h"
#include "gui/widgets/Grid.h"
#include "gui/widgets/MaskedField.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace korva {

namespace {

// The content surface of the page, in twips; its height follows the page's fields.
const QSize Page2Twips(9705, 17000);

// Height of every single-line field; the build steps return y + FieldHeight after a row of fields.
constexpr int FieldHeight = 22;
constexpr int Left = 12;
// Right edge of the layout: the barcode, its readable text and the wrapped paragraphs end here.
constexpr int Right = 635;

constexpr int A = ComputationGrid::ColumnA;
constexpr int B = ComputationGrid::ColumnB;
constexpr int Rows = ComputationGrid::Rows;
const GridBlock Amounts{A, 2, B, Rows};
const GridCell FirstEntryCell{A, 2}; // line 1, Column A
const GridCell LastEntryCell{B, ComputationGrid::rowOfLine(17)};

// Pure green for the computed totals' cells.
const QColor Computed(0, 255, 0);

QStringList lineTexts()
{
    const QString year = QString::number(FormYear);
    return {
        QStringLiteral("Line Description"),
        QStringLiteral("1.  Books, DVDs and other reference material (from Schedule A)"),
        QStringLiteral("2.  Furniture, fixtures, machinery and equipment (from Schedule A)"),
        QStringLiteral("3.  Unregistered motor vehicles, unregistered trailers and other tangible personal property "
                       "(from Schedule A)"),
        QStringLiteral("4.  Supplies (from Schedule B)"),
        QStringLiteral("5.  Total original cost of tangible personal property (Add lines 1 through 4, Column A)") +
            QString(23, QLatin1Char(' ')) + QStringLiteral(">"),
        QStringLiteral("6.  Remaining Cost (Current Value) of personal property (Add lines 1 thru 4, Column B)"),
        QStringLiteral("7.  Deduct: Exclusion"),
        QStringLiteral("8.  Taxable Remaining Cost (Current Value) of personal property (Line 6 minus line 7. If line "
                       "7 is equal to or greater than line 6, make no more entries, sign below and mail)"),
        QStringLiteral("    TAX RATE ($3.40 per hundred)"),
        QStringLiteral("9.  TAX (Line 8 amount multiplied by .0340 tax rate)"),
        QStringLiteral("10.  Tax paid (if any) with FR-129A, request for extension of time to file"),
        QStringLiteral("11.  If his is an amended ") + year + QStringLiteral(" return, payments made with original ") +
            year + QStringLiteral(" FP-31"),
        QStringLiteral("12.  BALANCE DUE (Line 9 less line 10 and line 11)"),
        QStringLiteral("13. Penalties (See instructions)"),
        QStringLiteral("14. Interest (See instructions)"),
        QStringLiteral("15. Total - Balance due, Penalties and Interest") +
            QStringLiteral(" (Add Lines 12, 13 and 14)"),
        QStringLiteral("16. Amount paid with this return"),
        QStringLiteral("17. Unpaid balance (if any)"),
        QStringLiteral("18. Overpayment (if any)"),
    };
}

// The mailing text under the grid, with the form's name in double quotes and the form year in it.
QString paymentInstructions()
{
    const QChar quote(QLatin1Char('"'));
    return QStringLiteral("Make check or money order payable to the DC Treasurer.  Include your FEIN or SSN, ") +
           quote + QStringLiteral("FP-31") + quote + QStringLiteral(" and the tax year ") + QString::number(FormYear) +
           QStringLiteral(" on your payment.  Mail this return and payment voucher FP-31P with payment to: Office of "
                          "Tax and Revenue, PO Box 96183, Washington, DC 20090-6183.  If this return does not require "
                          "a payment, mail the return to: Office of Tax and Revenue, PO Box 96144, Washington, DC "
                          "20090-6144.");
}

} // namespace

// The build steps run in this order because each starts below the bottom the previous one
// returned, plus a gap.
Page2View::Page2View(ReturnDocument& doc, const PreparerProfile& profile, QWidget* parent)
    : EntryPage(doc, QStringLiteral("page2"), Page2Twips, parent), m_profile(profile)
{
    setObjectName(QStringLiteral("frmPage2"));
    int y = buildTaxpayerLine(8);
    y = buildGrid(y + 8);
    y = buildRefundAndDesignee(y + 12);
    y = buildSignature(y + 14);
    y = buildPreparer(y + 16);
    y = buildPaymentInstructions(y + 16);
    // The surface grows to hold the last block plus a margin but never becomes shorter than it
    // already is.
    content()->setFixedHeight(std::max(content()->height(), y + 24));

    followReturn();
    // A cell the preparer is typing in goes into the record before the record goes into a file.
    connect(&doc, &ReturnDocument::aboutToWrite, this, [this] { m_grid->commitEdit(); });
    // refresh comes last: it touches the grid, the options and the labels the build steps create,
    // and sets m_shown from the record.
    refresh();
}

Page2& Page2View::record()
{
    // Looked up through the document at each call, so the page always writes into the record the
    // document holds now.
    return document().record().frmPage2;
}

QWidget* Page2View::firstField() const
{
    return m_name;
}

// A plain text field of at most length characters, placed after its caption, registered as a page
// field and bound to one Page2 member.
QLineEdit* Page2View::addText(const char* name, QString Page2::*value, int length, const QString& label, int x, int y,
                              int labelWidth, int width)
{
    auto* edit = new QLineEdit(content());
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    PlaceWithCaption(edit, label, x, y, labelWidth, width, FieldHeight);
    addField(edit);
    // Whatever puts text into the field (keys, a paste, an input method, an assistive tool) reaches
    // the record and marks the return changed.
    connect(edit, &QLineEdit::textChanged, this, [this, value](const QString& text) {
        // refresh sets the text while m_refreshing is true, and textChanged fires then too;
        // without the guard, loading a return would mark it changed. Equal text is skipped so that
        // setting the same text marks nothing.
        if (m_refreshing || record().*value == text)
            return;
        record().*value = text;
        document().MarkChanged();
    });
    // Kept so refresh can write each member back into its field.
    m_texts.append({edit, value});
    return edit;
}

// Like addText, but the record holds the field's value() rather than its shown text, and refresh
// sets it back with setValue.
MaskedField* Page2View::addMasked(const char* name, QString Page2::*value, const QString& mask, const QString& label,
                                  int x, int y, int labelWidth, int width)
{
    auto* field = new MaskedField(mask, content());
    field->setObjectName(QLatin1String(name));
    PlaceWithCaption(field, label, x, y, labelWidth, width, FieldHeight);
    addField(field);
    connect(field, &QLineEdit::textChanged, this, [this, field, value] {
        const QString shown = field->value();
        if (m_refreshing || record().*value == shown)
            return;
        record().*value = shown;
        document().MarkChanged();
    });
    m_texts.append({field, value});
    return field;
}

// A masked date field captioned "Date", with 40 pixels for the caption and 90 for the field; the
// check writes the date it accepts into the same member.
MaskedField* Page2View::addDate(const char* name, QString Page2::*value, int x, int y)
{
    MaskedField* field = addMasked(name, value, mask::Date, QStringLiteral("Date"), x, y, 40, 90);
    addDateCheck(field, [this, value](const QString& date) { record().*value = date; });
    return field;
}

int Page2View::buildTaxpayerLine(int y)
{
    QWidget* c = content();
    m_name =
        addText("txtTaxPayerName", &Page2::txtTaxPayerName, 29, QStringLiteral("Business Name:"), Left, y, 100, 240);
    QLabel* idCaption = AddLabel(c, QStringLiteral("FEIN or SSN:"), Left, y + 33);
    // A read-only copy of page 1's taxpayer identification number; refresh and the name field's
    // focus-in keep it current.
    m_feinSsn = AddLabel(c, QString(), Left + 100, y + 33, 120);
    m_feinSsn->setObjectName(QStringLiteral("lblFEIN_SSN"));
    // The caption is a separate label with no buddy, so the label's accessible name is taken from
    // the caption's text.
    m_feinSsn->setAccessibleName(idCaption->text());
    m_feinSsn->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const BarcodeBars bars = BarcodeView::barsOf(barcode::dataString(barcode::Page2Code));
    auto* code = new BarcodeView(bars, 34, c);
    // The barcode's right edge sits on Right; its readable text below is 183 pixels wide and also
    // ends at Right.
    code->move(Right - code->width(), y - 2);
    QLabel* readable = AddLabel(c, bars.readable, Right - 183, y + 34, 183, 16);
    readable->setObjectName(QStringLiteral("lblBarcodeText"));
    readable->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The readable text is the lowest item of this block, so its bottom is the block's bottom.
    return readable->geometry().bottom();
}

int Page2View::buildGrid(int y)
{
    m_grid = new Grid(content());
    Grid& g = *m_grid;
    g.setObjectName(QStringLiteral("grdComputationOfPPT"));
    g.setAccessibleName(QStringLiteral("Statement of Property and Computation of Personal Property Tax"));
    // Column 1 holds the line texts, A and B the amounts; Rows counts the heading row too.
    g.setGridSize(3, Rows);
    g.setHeadingsVisible(false);
    g.setColumnHeading(1, QStringLiteral("Line Description"));
    g.setColumnHeading(A, QStringLiteral("Column A, Original Cost"));
    g.setColumnHeading(B, QStringLiteral("Column B, Remaining Cost (Current Value)"));
    g.setColumnWidthChars(1, 51);
    g.setColumnWidthChars(A, 12);
    g.setColumnWidthChars(B, 12);

    // Whole dollars with thousands separators; the rate shows four decimals.
    g.setKind(Amounts, CellKind::number(0, -999999999, 999999999, true));
    // The rate cell alone shows four decimals and takes 0 to 1.
    g.setKind(GridBlock::cell(B, ComputationGrid::RateRow), CellKind::number(4, 0, 1, false));
    // Only Column A and B cells from row 2 are stored in the record; the record's cell takes the
    // row first, while the grid's callback passes the column first.
    g.setStorage([this](int column, int row) -> QString* {
        if (column < A || row < 2)
            return nullptr; // the line texts and the headings belong to the page
        return &record().grdComputationOfPPT.cell(row, column);
    });
    // Row 1 gets the heading text, then row r gets the text of line r - 1.
    const QStringList texts = lineTexts();
    for (int row = 1; row <= Rows; ++row)
        g.setText(1, row, texts[row - 1]);
    g.setText(A, 1, QStringLiteral(" Column A            Original Cost"));
    g.setText(B, 1, QStringLiteral(" Column B             Remaining Cost        (Current Value)"));

    // Gray and locked: the texts, the headings and the cells without an amount; green and locked:
    // the computed totals; white and locked: the exclusion and the rate; white: the entry cells.
    g.setLocked({1, 1, B, Rows}, true);
    g.setColour({1, 1, B, Rows}, PageColor);
    // Everything was locked and gray above; this pass unlocks and whitens just the cells
    // isEntryCell accepts, keeping them in step with the Enter walk and the highlighting.
    for (int row = 2; row <= Rows; ++row)
        for (int column = A; column <= B; ++column)
            if (isEntryCell(column, row)) {
                g.setLocked(GridBlock::cell(column, row), false);
                g.setColour(GridBlock::cell(column, row), FieldColor);
            }
    g.setColour(GridBlock::cell(A, ComputationGrid::rowOfLine(5)), Computed);
    for (int line : {6, 8, 9, 12, 15})
        g.setColour(GridBlock::cell(B, ComputationGrid::rowOfLine(line)), Computed);
    g.setColour(GridBlock::cell(B, ComputationGrid::ExclusionRow), FieldColor);
    g.setColour(GridBlock::cell(B, ComputationGrid::RateRow), FieldColor);

    // The heading and the long descriptions (lines 3 and 8) wrap in taller rows.
    g.fitRowHeights();
    // Rows are fitted first so that the grid's overall size takes in the taller rows.
    g.fitToContents();
    g.move(Left, y);

    addGrid(m_grid);
    // The page's grid rules: commit, move highlighting, Enter and Space, and focus in and out.
    connect(m_grid, &Grid::cellCommitted, this, &Page2View::cellCommitted);
    connect(m_grid, &Grid::activeCellMoving, this, &Page2View::activeCellMoving);
    connect(m_grid, &Grid::keyDown, this, &Page2View::gridKeyDown);
    connect(m_grid, &Grid::focusEntered, this, &Page2View::gridFocusEntered);
    connect(m_grid, &Grid::focusLeft, this, &Page2View::gridFocusLeft);
    g.setActiveCell(FirstEntryCell.column, FirstEntryCell.row);
    return g.geometry().bottom();
}

int Page2View::buildRefundAndDesignee(int y)
{
    QWidget* c = content();
    QLabel* question = AddLabel(c, QStringLiteral("Will this refund go to an account outside of the US?"), Left, y + 2);
    m_outsideYes = new QRadioButton(QStringLiteral("Yes"), c);
    m_outsideYes->setObjectName(QStringLiteral("rdoOutSideUSYes"));
    m_outsideNo = new QRadioButton(QStringLiteral("No"), c);
    m_outsideNo->setObjectName(QStringLiteral("rdoOutSideUSNo"));
    // The options follow the question on the same line, each 12 pixels after the one before.
    int x = question->geometry().right() + 16;
    for (QRadioButton* r : {m_outsideYes, m_outsideNo}) {
        r->adjustSize();
        r->move(x, y);
        x += r->width() + 12;
        // Each option is read as the question followed by its own text.
        r->setAccessibleName(question->text() + QStringLiteral(" ") + r->text());
        addField(r);
        // Both flags are written from both buttons, so the record matches whichever option the
        // click left checked.
        connect(r, &QRadioButton::clicked, this, [this] {
            record().rdoOutSideUSYes = m_outsideYes->isChecked();
            record().rdoOutSideUSNo = m_outsideNo->isChecked();
            document().MarkChanged();
        });
    }
    // x is now past the No option plus its gap.
    AddLabel(c, QStringLiteral("See instructions"), x + 8, y + 2);
    y += 30;

    QLabel* designee = AddWrapped(c,
                                  QStringLiteral("Third Party Designee:  To authorize another person to discuss this "
                                                 "return with OTR, mark here          and enter the name and phone "
                                                 "number of that person."),
                                  Left, y, 520);
    // The box goes to the right of the 520-pixel wide paragraph, at Left + 540.
    m_designee = new QCheckBox(c);
    m_designee->setObjectName(QStringLiteral("chkDesignee"));
    m_designee->setAccessibleName(QStringLiteral("Third Party Designee"));
    m_designee->setAccessibleDescription(designee->text());
    m_designee->adjustSize();
    m_designee->move(Left + 540, y);
    addField(m_designee);
    // A marked or cleared box changes the return like any other field.
    connect(m_designee, &QCheckBox::clicked, this, [this](bool checked) {
        // The record holds the box as 1 or 0.
        record().chkDesignee = checked ? 1 : 0;
        document().MarkChanged();
    });
    // The next row starts under whichever of the paragraph and the box ends lower.
    y = std::max(designee->geometry().bottom(), m_designee->geometry().bottom()) + 8;

    addText("txtDesignee", &Page2::txtDesignee, 30, QStringLiteral("Designee Name:"), Left, y, 100, 240);
    // A caption width of 0 puts the field just after its caption.
    addMasked("mskDesigneePhoneNumber", &Page2::mskDesigneePhoneNumber, mask::Phone, QStringLiteral("Phone Number"),
              380, y, 0, 120);
    return y + FieldHeight;
}

int Page2View::buildSignature(int y)
{
    QWidget* c = content();
    QLabel* declaration =
        AddWrapped(c,
                   QStringLiteral("Under penalties of law, I declare that I have examined this return "
                                  "and, to the best of my knowledge, it is correct. Declaration of "
                                  "paid preparer is based on the information available to the "
                                  "preparer."),
                   Left, y, Right - Left);
    // The signing row starts 14 pixels under the wrapped declaration, however many lines it takes.
    y = declaration->geometry().bottom() + 14;

    QLabel* sign = AddLabel(c, QStringLiteral("PLEASE SIGN HERE"), Left, y + 4);
    MakeBold(sign);
    // The signature line runs from 150 to 400; the title field starts at 420 beside it.
    AddSignatureLine(c, QStringLiteral("Officer's or Owner's Signature"), 150, y + 20, 250);
    addText("txtTitle", &Page2::txtTitle, 23, QStringLiteral("Title"), 420, y, 0, 170);
    // The date and contact telephone row comes 48 pixels down, leaving room for the signature
    // line's caption.
    y += 48;
    addDate("mskOwnerDate", &Page2::mskOwnerDate, Left, y);
    addMasked("mskDayTimePhone", &Page2::mskDayTimePhone, mask::Phone,
              QStringLiteral("Telephone Number of Person to Contact"), 170, y, 0, 120);
    return y + FieldHeight;
}

int Page2View::buildPreparer(int y)
{
    QWidget* c = content();
    QLabel* paid = AddLabel(c, QStringLiteral("PAID Preparer ONLY"), Left, y + 4);
    MakeBold(paid);
    AddSignatureLine(c, QStringLiteral("Preparer's Signature (If other than taxpayer)"), 150, y + 20, 250);
    y += 48;
    addText("txtFirmName", &Page2::txtFirmName, 35, QStringLiteral("Firm Name"), Left, y, 90, 270);
    // Kept for enterPressed, which checks this date before Enter moves on.
    m_preparerDate = addDate("mskPreparerDate", &Page2::mskPreparerDate, 400, y);
    y += 30;
    addText("txtPreparerPTIN", &Page2::txtPreparerPTIN, 9, QStringLiteral("Preparer’s FEIN, SSN or PTIN"), Left, y, 0,
            100);
    y += 30;
    addText("txtAddress", &Page2::txtAddress, 35, QStringLiteral("Firm Address"), Left, y, 90, 270);
    y += 30;
    // Kept for enterPressed, where Enter leaves the page, and for copyPreparerInformation.
    m_preparerPhone = addMasked("mskDayTimePhonePreparer", &Page2::mskDayTimePhonePreparer, mask::Phone,
                                QStringLiteral("Preparer's Telephone Number"), Left, y, 0, 120);

    m_preparerButton = new QPushButton(QStringLiteral("Get Preparer's Information"), c);
    m_preparerButton->setObjectName(QStringLiteral("cmdPreparerInformation"));
    m_preparerButton->adjustSize();
    // On the telephone row, 2 pixels higher to line up with the field.
    m_preparerButton->move(400, y - 2);
    addField(m_preparerButton);
    connect(m_preparerButton, &QPushButton::clicked, this, &Page2View::copyPreparerInformation);
    // The button is the lowest item, so its bottom is the block's bottom.
    return m_preparerButton->geometry().bottom();
}

int Page2View::buildPaymentInstructions(int y)
{
    // Wraps across the full width from Left to Right.
    QLabel* text = AddWrapped(content(), paymentInstructions(), Left, y, Right - Left);
    text->setObjectName(QStringLiteral("lblPaymentInstructions"));
    return text->geometry().bottom();
}

bool Page2View::isEntryCell(int column, int row)
{
    if (row < 2 || row > Rows)
        return false;
    if (column == A)
        return row <= ComputationGrid::rowOfLine(4);
    if (column != B)
        return false;
    if (row <= ComputationGrid::rowOfLine(4))
        return true;
    for (int line : {10, 11, 13, 14, 16, 17, 18})
        if (row == ComputationGrid::rowOfLine(line))
            return true;
    return false;
}

void Page2View::cellCommitted(int column, int)
{
    // Recomputes the lines in the whole record from the committed column; the result is then
    // compared with m_shown, the amounts before this entry.
    ComputationCellCommitted(document().record(), column);
    // A nonzero result names the line that no longer fits; zero means the entry is taken.
    if (const int line = LinePushedOutOfRange(m_shown, record().grdComputationOfPPT)) {
        // Amounts of up to 999,999,999 in every entry cell can add up to more than a line holds:
        // such an entry is not taken, and the lines stay as they were.
        record().grdComputationOfPPT = m_shown;
        m_grid->refresh(Amounts);
        // Told once the commit is over: the cell editor is closed and the grid keeps the focus, which
        // comes back to it when the message box closes.
        QMetaObject::invokeMethod(
            this, [this, line] { document().prompter().tell(LineOutOfRangeMessage(line)); }, Qt::QueuedConnection);
        return;
    }
    // Only the cells whose amounts changed are drawn again.
    const ComputationGrid& now = record().grdComputationOfPPT;
    // Row 1 holds the headings, so the scan starts at row 2.
    for (int row = 2; row <= Rows; ++row)
        for (int c = A; c <= B; ++c)
            if (now.cell(row, c) != m_shown.cell(row, c))
                m_grid->refresh(GridBlock::cell(c, row));
    // The accepted amounts become the snapshot the next overflowing entry goes back to.
    m_shown = now;
    // MarkChanged is called only on the first change.
    if (!document().state().Changed)
        document().MarkChanged();
}

// The old cell loses its highlight even when the grid has lost the focus, but the new one is
// highlighted and scrolled into view only while the grid has it.
void Page2View::activeCellMoving(int oldColumn, int oldRow, int newColumn, int newRow)
{
    // Computed cells keep their colour: only entry cells turn cyan and back.
    if (isEntryCell(oldColumn, oldRow))
        m_grid->setColour(GridBlock::cell(oldColumn, oldRow), FieldColor);
    if (m_gridFocused && isEntryCell(newColumn, newRow))
        m_grid->setColour(GridBlock::cell(newColumn, newRow), FocusColor);
    if (m_gridFocused)
        scrollToActiveCell(m_grid);
}

void Page2View::gridKeyDown(GridKey& key)
{
    const GridCell active = m_grid->activeCell();
    if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) {
        key.handled = true;
        // The edit is committed first so the lines are recomputed before the cell moves.
        m_grid->commitEdit();
        // Enter walks the entry cells line by line, Column A before Column B, and leaves the grid
        // after line 17 (and from line 18, which has nothing after it).
        if (active != LastEntryCell) {
            for (int row = active.row; row <= Rows; ++row) {
                for (int column = A; column <= B; ++column) {
                    const bool after = row > active.row || column > active.column;
                    if (after && isEntryCell(column, row)) {
                        m_grid->setActiveCell(column, row);
                        return;
                    }
                }
            }
        }
        focusNextField(m_grid);
        return;
    }
    // Space on a computed cell or a text cell is left to the grid.
    if (key.key == Qt::Key_Space && isEntryCell(active.column, active.row)) {
        key.handled = true;
        m_grid->cutActiveCell();
    }
}

bool Page2View::focusPlace(const Place& place)
{
    // Other kinds of place are handled by EntryPage.
    if (place.kind != Place::Kind::Page2Line)
        return EntryPage::focusPlace(place);
    // Lines outside 1 to 18, or a column other than A or B, find nothing.
    if (place.line < 1 || place.line > 18 || (place.column != A && place.column != B))
        return false;
    // In first, as a click would, then on to the cell, so that the grid's own rules colour it.
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->setActiveCell(place.column, ComputationGrid::rowOfLine(place.line));
    scrollToActiveCell(m_grid);
    return true;
}

void Page2View::gridFocusEntered()
{
    // Set before the possible move below, so that activeCellMoving highlights the new cell.
    m_gridFocused = true;
    const GridCell active = m_grid->activeCell();
    if (active.column < A || active.row < 2) {
        m_grid->setActiveCell(FirstEntryCell.column, FirstEntryCell.row);
        return; // the move highlights the cell and shows it
    }
    if (isEntryCell(active.column, active.row))
        m_grid->setColour(GridBlock::cell(active.column, active.row), FocusColor);
    scrollToActiveCell(m_grid);
}

void Page2View::gridFocusLeft()
{
    m_gridFocused = false;
    const GridCell active = m_grid->activeCell();
    if (isEntryCell(active.column, active.row))
        m_grid->setColour(GridBlock::cell(active.column, active.row), FieldColor);
    m_grid->setActiveCell(FirstEntryCell.column, FirstEntryCell.row);
}

bool Page2View::eventFilter(QObject* watched, QEvent* event)
{
    // While the grid holds the focus and focusStaysInGrid accepts the event, the event goes past
    // EntryPage's filtering unhandled.
    if (watched == m_grid && m_gridFocused && focusStaysInGrid(m_grid, event->type()))
        return false;
    const bool handled = EntryPage::eventFilter(watched, event);
    // The identification number lives in page 1's part of the record, so it is read again each
    // time the name field gets the focus.
    if (event->type() == QEvent::FocusIn && watched == m_name) {
        scrollToTop();
        m_feinSsn->setText(document().record().frmPage1.TaxpayerIDNo);
    }
    return handled;
}

void Page2View::enterPressed(QWidget* field)
{
    if (field == m_preparerDate && !checkDate(m_preparerDate))
        return; // the field keeps the focus and the Enter does nothing more
    // The preparer's telephone number is the page's last field: Enter there goes to the schedules.
    if (field == m_preparerPhone) {
        scrollToTop();
        emit leftForSchedules();
        return;
    }
    EntryPage::enterPressed(field);
}

void Page2View::copyPreparerInformation()
{
    // Each item on its own: one that a field cannot take leaves that field as it was.
    const PreparerProfile& p = m_profile;
    // A field not found by its object name is skipped; setText goes through the field's
    // textChanged binding, so the record gets the text.
    const auto put = [this](const char* name, const QString& text) {
        if (auto* edit = content()->findChild<QLineEdit*>(QLatin1String(name)))
            edit->setText(text);
    };
    put("txtFirmName", p.company);
    put("txtAddress", p.cityStateZip);
    // A telephone number that does not fit the mask leaves the field as it was.
    if (FitsMask(mask::Phone, p.phone))
        m_preparerPhone->setValue(p.phone);
    put("txtPreparerPTIN", p.ptin);
    // SSN and FEIN have no field on this page and go straight to the record when they fit their
    // masks.
    if (FitsMask(mask::Ssn, p.ssn))
        record().mskPreparerSSN = p.ssn;
    if (FitsMask(mask::Fein, p.fein))
        record().mskPreparerFEIN = p.fein;
    // The return is marked changed even when nothing was copied.
    document().MarkChanged();
}

void Page2View::refresh()
{
    // Every setter below raises change signals; the bindings ignore them while this is true.
    m_refreshing = true;
    const Page2& r = record();
    // Masked fields take the record's value through setValue, plain fields through setText.
    for (const TextField& f : std::as_const(m_texts)) {
        if (auto* masked = qobject_cast<MaskedField*>(f.edit))
            masked->setValue(r.*f.value);
        else
            f.edit->setText(r.*f.value);
    }
    // SetOptionPair can show neither option checked, as a record with both flags clear needs.
    SetOptionPair(m_outsideYes, r.rdoOutSideUSYes, m_outsideNo, r.rdoOutSideUSNo);
    m_designee->setChecked(r.chkDesignee != 0);
    m_feinSsn->setText(document().record().frmPage1.TaxpayerIDNo);
    m_grid->refreshAll();
    // The amounts now shown become the snapshot an overflowing entry goes back to.
    m_shown = r.grdComputationOfPPT;
    m_refreshing = false;
}

} // namespace korva

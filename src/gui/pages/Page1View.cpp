/*
 * Builds page 1 of the return in four steps (heading, identification, addresses, questions) on the
 * content surface given by Page1Twips. Each text field and check box is made through addText or
 * addCheck. These register the widget with addField, bind its edits to a Page1 member, and record
 * the widget with its member in m_texts or m_checks. refresh then walks those lists to copy the
 * record back into the widgets, and it holds a Filling guard while it does so. The taxpayer number
 * and the FEIN/SSN choice have their own bindings. Enter in question E's No box scrolls to the top
 * and emits leftForPage2 instead of moving to the next field.
 */
#include "gui/pages/Page1View.h"

#include "core/document/ReturnDocument.h"
#include "core/print/PrintHelpers.h"
#include "gui/pages/PageParts.h"
#include "gui/widgets/BarcodeView.h"
#include "gui/widgets/MaskedField.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace korva {

namespace {

// The content surface of the page, in twips.
const QSize Page1Twips(9705, 12000);

// Pixel sizes: the height of every one-line field and the left margin of the page.
constexpr int FieldHeight = 22;
constexpr int Left = 12;

// The blanks that break question E's text before its second sentence on the page.
constexpr int QuestionEBreak = 157;

QString questionD()
{
    return QStringLiteral("D:  Are you a lessee or lessor of personal property not reported in Schedule A of this "
                          "return?  If \"Yes\", complete schedule D-1 or D-2 as appropriate. If you are a certified "
                          "QHTC, complete FR-399 Schedule D-3 or D-4 as appropriate.  ");
}

QString questionE()
{
    const QChar quote(QLatin1Char('"'));
    // The quote marks are added as separate characters around "Yes", and the year comes from
    // TaxYearBegin.
    return QStringLiteral("E:  Are there other companies doing business from your address under a lease, sublease or "
                          "concession?   If ") +
           quote + QStringLiteral("Yes") + quote +
           QStringLiteral(" attach a separate schedule listing the name of each company.") +
           QString(QuestionEBreak, QLatin1Char(' ')) +
           QStringLiteral("Office building owners must attach a list of tenants as of July 1, ") +
           QString::number(TaxYearBegin) +
           QStringLiteral(".  Include the building address, their taxpayer ID and room numbers.");
}

QString taxYearText()
{
    // Fixed runs of blanks space the beginning, the end and the due date along one label. The
    // beginning and due date use TaxYearBegin, and the end uses FormYear.
    return QStringLiteral("Tax year beginning July 1, ") + QString::number(TaxYearBegin) +
           QStringLiteral("       and ending June 30, ") + QString::number(FormYear) +
           QStringLiteral("    Due Date: July 31, ") + QString::number(TaxYearBegin);
}

// fit: the widget takes the size of its text in the new font.
void scaleFont(QWidget* w, double factor, bool bold, bool fit = false)
{
    // The new size is relative to the widget's current font, so a factor of 1.0 changes only the
    // weight.
    QFont font = w->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    w->setFont(font);
    if (fit)
        w->adjustSize();
}

// The bars are made from the barcode data string for Page1Code.
BarcodeBars page1Barcode()
{
    // The page's own data always encodes; should it not, the page shows the readable text alone.
    return BarcodeView::barsOf(barcode::dataString(barcode::Page1Code));
}

} // namespace

Page1View::Page1View(ReturnDocument& doc, QWidget* parent) : EntryPage(doc, QStringLiteral("page1"), Page1Twips, parent)
{
    setObjectName(QStringLiteral("frmPage1"));
    buildHeading();
    buildIdentification();
    buildAddresses();
    buildQuestions();

    // Fills the widgets from the record after all four build steps have created them.
    followReturn();
    refresh();
}

Page1& Page1View::record()
{
    return document().record().frmPage1;
}

QWidget* Page1View::firstField() const
{
    return m_taxpayerId;
}

void Page1View::buildHeading()
{
    QWidget* c = content();
    scaleFont(AddLabel(c, QStringLiteral("Government of the"), Left, 8), 1.0, true, true);
    scaleFont(AddLabel(c, QStringLiteral("District of Columbia"), Left, 24), 1.0, true, true);

    // The form line and the title share a 260-pixel column at x 160 and are centred in it.
    QLabel* form = AddLabel(c, QString::number(FormYear) + QStringLiteral(" FP-31 ") + QStringLiteral("Personal"), 160,
                            6, 260, 20);
    QLabel* title = AddLabel(c, QStringLiteral("Property Tax Return"), 160, 26, 260, 20);
    for (QLabel* l : {form, title}) {
        scaleFont(l, 1.3, true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }

    const BarcodeBars bars = page1Barcode();
    auto* code = new BarcodeView(bars, 34, c);
    // The barcode is right-aligned to the margin, and its readable text is centred in a 183-pixel
    // label just under it at y 42. The same column holds the "OFFICIAL USE ONLY" box further down.
    const int right = c->width() - Left;
    code->move(right - code->width(), 6);
    QLabel* readable = AddLabel(c, bars.readable, right - 183, 42, 183, 16);
    readable->setObjectName(QStringLiteral("lblBarcodeText"));
    readable->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    AddLabel(c, taxYearText(), Left, 62, right - Left, 18);
    QLabel* official = AddLabel(c, QStringLiteral("OFFICIAL USE ONLY"), right - 183, 82, 183, 18);
    official->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    official->setFrameShape(QFrame::Box);
    scaleFont(official, 0.9, true);
}

QLineEdit* Page1View::addText(QWidget* parent, const char* name, QString Page1::*value, int length, const QRect& where)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // length caps how many characters can be typed: for example 30 for address lines, 2 for the
    // state and 5 for the ZIP code.
    edit->setMaxLength(length);
    edit->setGeometry(where);
    addField(edit);
    // The binding stores the edited text in the Page1 member that value points to.
    bindText(edit, [this, value](const QString& text) { record().*value = text; });
    // Kept so that refresh can put the member's value back into this field.
    m_texts.append({edit, value});
    return edit;
}

QCheckBox* Page1View::addCheck(QWidget* parent, const char* name, const QString& caption, int Page1::*value,
                               bool xMarks, const QPoint& where)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->adjustSize();
    box->move(where);
    FieldRules rules;
    rules.xMarks = xMarks;
    addField(box, rules);
    // The record holds a check as 1 or 0, and refresh shows any non-zero value as checked.
    bindCheck(box, [this, value](bool checked) { record().*value = checked ? 1 : 0; });
    m_checks.append({box, value});
    return box;
}

void Page1View::pairUp(QCheckBox* yes, QCheckBox* no)
{
    // Whatever marks the box (a click, x, assistive technology), the other is cleared and its record
    // value follows through its own binding; a load shows the record as it is.
    const auto clearOther = [this](QCheckBox* other) {
        // Only checking a box clears its partner; unchecking leaves the partner alone. While
        // filling() is true nothing is cleared, so a record with both boxes set shows both.
        return [this, other](bool checked) {
            if (checked && !filling())
                other->setChecked(false);
        };
    };
    connect(yes, &QCheckBox::toggled, this, clearOther(no));
    connect(no, &QCheckBox::toggled, this, clearOther(yes));
}

void Page1View::buildIdentification()
{
    QWidget* c = content();
    QLabel* idLabel = AddLabel(c, QStringLiteral("Taxpayer Indentification Code"), Left, 104);
    m_taxpayerId = new MaskedField(mask::TaxpayerId, c);
    m_taxpayerId->setObjectName(QStringLiteral("TaxpayerIDNo"));
    m_taxpayerId->setGeometry(Left, 122, 110, FieldHeight);
    idLabel->setBuddy(m_taxpayerId);
    addField(m_taxpayerId);
    // valueEdited carries the field's value; it is stored as TaxpayerIDNo and the document is
    // marked changed.
    connect(m_taxpayerId, &MaskedField::valueEdited, this, [this](const QString& value) {
        record().TaxpayerIDNo = value;
        document().MarkChanged();
    });

    // The number is an FEIN or an SSN; the choice leaves the number and its mask as they are.
    const FeinSsnOptions options = AddFeinSsnOptions(*this, {200, 106}, [this](bool fein, bool ssn) {
        record().chkFEIN = fein;
        record().chkSSN = ssn;
    });
    m_fein = options.fein;
    m_ssn = options.ssn;

    QLabel* nameLabel = AddLabel(c, QStringLiteral("Business Name"), Left, 154);
    // The label is made the field's buddy; addText returns the field it creates.
    nameLabel->setBuddy(addText(c, "txtName", &Page1::txtName, 30, QRect(Left, 172, 260, FieldHeight)));

    scaleFont(AddLabel(c, QStringLiteral("Mark if"), 400, 106), 1.0, true, true);
    addCheck(c, "chkAmendedReturn", QStringLiteral("Amended Return"), &Page1::chkAmendedReturn, false, {400, 124});
    addCheck(c, "chkQHTC", QStringLiteral("Certified QHTC"), &Page1::chkQHTC, true, {400, 144});
    addCheck(c, "chkFinalReturn", QStringLiteral("Final Return"), &Page1::chkFinalReturn, false, {400, 164});
    addCheck(c, "chkUnder50000", QStringLiteral("Remaining cost is $225,000 or less"), &Page1::chkUnder50000, true,
             {400, 184});
}

void Page1View::buildAddresses()
{
    QWidget* c = content();
    struct Block
    {
        const char* line1;
        QString Page1::*value1;
        QString label1;
        const char* line2;
        QString Page1::*value2;
        QString label2;
        const char* city;
        QString Page1::*cityValue;
        const char* state;
        QString Page1::*stateValue;
        const char* zip;
        QString Page1::*zipValue;
        const char* plus4;
        QString Page1::*plus4Value;
        QString plus4Name;
    };
    // Two blocks with the same layout: the business address first, then the mailing address.
    const Block blocks[] = {
        {"txtPrincipalDCBusinessAddress", &Page1::txtPrincipalDCBusinessAddress,
         QStringLiteral("Principal DC business address"), "txtBusinessAddress2", &Page1::txtBusinessAddress2,
         QStringLiteral("Business address (continued)"), "txtBusinessCity", &Page1::txtBusinessCity, "txtBusinessState",
         &Page1::txtBusinessState, "txtZipCode2", &Page1::txtZipCode2, "txtZipCode2plus4", &Page1::txtZipCode2plus4,
         QStringLiteral("Business ZIP code + 4")},
        {"txtMailingAddress", &Page1::txtMailingAddress, QStringLiteral("Mailing Address (If different from above)"),
         "txtMailingAddress2", &Page1::txtMailingAddress2, QStringLiteral("Mailing Address (continued)"), "txtCity",
         &Page1::txtCity, "txtState", &Page1::txtState, "txtZipCode1", &Page1::txtZipCode1, "txtZipCode1plus4",
         &Page1::txtZipCode1plus4, QStringLiteral("Mailing ZIP code + 4")},
    };
    // Each block takes 46 + 46 + 50 = 142 pixels. The business block therefore starts at y 202,
    // the mailing block at 344, and the two end at 486, just above the statement box at 496.
    int y = 202;
    for (const Block& b : blocks) {
        AddLabel(c, b.label1, Left, y)
            ->setBuddy(addText(c, b.line1, b.value1, 30, QRect(Left, y + 18, 260, FieldHeight)));
        y += 46;
        AddLabel(c, b.label2, Left, y)
            ->setBuddy(addText(c, b.line2, b.value2, 30, QRect(Left, y + 18, 260, FieldHeight)));
        y += 46;
        // City, State and Zipcode + 4 on one heading line; the ZIP codes take any character.
        AddLabel(c, QStringLiteral("City"), Left, y)
            ->setBuddy(addText(c, b.city, b.cityValue, 20, QRect(Left, y + 18, 160, FieldHeight)));
        AddLabel(c, QStringLiteral("State"), 180, y)
            ->setBuddy(addText(c, b.state, b.stateValue, 2, QRect(180, y + 18, 34, FieldHeight)));
        AddLabel(c, QStringLiteral("Zipcode  + 4"), 222, y)
            ->setBuddy(addText(c, b.zip, b.zipValue, 5, QRect(222, y + 18, 56, FieldHeight)));
        AddLabel(c, QStringLiteral("-"), 281, y + 20);
        // The plus-4 field has no label of its own, so it gets an accessible name instead.
        addText(c, b.plus4, b.plus4Value, 4, QRect(290, y + 18, 46, FieldHeight))->setAccessibleName(b.plus4Name);
        y += 50;
    }
}

void Page1View::buildQuestions()
{
    QWidget* c = content();
    QLabel* statement =
        AddLabel(c, QStringLiteral("STATEMENT OF PERSONAL PROPERTY AND COMPUTATION OF PERSONAL PROPERTY TAX "), Left,
                 496, 623, 26);
    statement->setFrameShape(QFrame::Box);
    statement->setAlignment(Qt::AlignCenter);
    scaleFont(statement, 1.0, true);

    auto* frame = new QFrame(c);
    frame->setObjectName(QStringLiteral("fraQuestions"));
    frame->setGeometry(Left, 528, 623, 264);

    AddLabel(frame, QStringLiteral("A.  Kind of business or profession"), 8, 8)
        ->setBuddy(addText(frame, "txtKindofBusiness", &Page1::txtKindofBusiness, 38, QRect(330, 6, 280, FieldHeight)));

    QLineEdit* locations =
        addText(frame, "txtNoDCLocation", &Page1::txtNoDCLocation, 4, QRect(330, 34, 50, FieldHeight));
    AddLabel(frame, QStringLiteral("B.  Number of DC locations"), 8, 36)->setBuddy(locations);
    // Two lines of small note text under question B, at y 58 and y 74.
    for (const auto& [text, y] :
         {std::pair{QStringLiteral("Consolidate reporting for all business locations in the District on one personal "
                                   "property tax return."),
                    58},
          std::pair{QStringLiteral("Do not file separate returns for each location. (See Instructions)"), 74}})
        scaleFont(AddLabel(frame, text, 24, y, 590, 16), 0.9, false);

    QLineEdit* rooms = addText(frame, "txtNoOfRooms", &Page1::txtNoOfRooms, 4, QRect(330, 96, 50, FieldHeight));
    AddLabel(frame, QStringLiteral("C.  If a hotel or motel, enter the number of rooms"), 8, 98)->setBuddy(rooms);
    // Both counts are right-aligned in their fields.
    locations->setAlignment(Qt::AlignRight);
    rooms->setAlignment(Qt::AlignRight);

    const struct
    {
        QString text;
        int y;
        int height;
        const char* yes;
        int Page1::*yesValue;
        bool yesX;
        const char* no;
        int Page1::*noValue;
        bool noX;
        QString question;
    } pairs[] = {
        {questionD(), 126, 62, "chkBox1", &Page1::chkBox1, true, "chkBox2", &Page1::chkBox2, false,
         QStringLiteral("Question D")},
        {questionE(), 192, 68, "chkBox2Yes", &Page1::chkBox2Yes, true, "chkBox2No", &Page1::chkBox2No, true,
         QStringLiteral("Question E")},
    };
    for (const auto& p : pairs) {
        // The question text wraps within 480 pixels, left of the Yes box at x 500 and the No box
        // at x 560.
        QLabel* text = AddLabel(frame, p.text, 8, p.y, 480, p.height);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        scaleFont(text, 0.9, false);
        QCheckBox* yes = addCheck(frame, p.yes, QStringLiteral("Yes"), p.yesValue, p.yesX, {500, p.y});
        QCheckBox* no = addCheck(frame, p.no, QStringLiteral("No"), p.noValue, p.noX, {560, p.y});
        yes->setAccessibleName(p.question + QStringLiteral(": Yes"));
        no->setAccessibleName(p.question + QStringLiteral(": No"));
        pairUp(yes, no);
        // After the loop this is question E's No box, the last field created on the page.
        m_lastBox = no;
    }
}

void Page1View::enterPressed(QWidget* field)
{
    // Any other field gets the base page's Enter handling.
    if (field != m_lastBox) {
        EntryPage::enterPressed(field);
        return;
    }
    scrollToTop();
    emit leftForPage2();
}

void Page1View::refresh()
{
    // The guard is held until refresh returns, so that the pairing in pairUp leaves both boxes as
    // the record has them.
    const Filling filling(*this);
    const Page1& r = record();
    m_taxpayerId->setValue(r.TaxpayerIDNo);
    // Sets the FEIN and SSN option buttons from the record's two flags.
    SetOptionPair(m_fein, r.chkFEIN, m_ssn, r.chkSSN);
    for (const TextField& f : std::as_const(m_texts))
        f.edit->setText(r.*f.value);
    for (const CheckField& f : std::as_const(m_checks))
        f.box->setChecked(r.*f.value != 0);
}

} // namespace korva

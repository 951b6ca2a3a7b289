#include "gui/pages/ExtensionView.h"

#include "core/document/ReturnDocument.h"
#include "core/print/ExtensionRenderer.h"
#include "core/print/PrintHelpers.h"
#include "core/review/Finding.h"
#include "core/settings/PreparerProfile.h"
#include "core/tax/ExtensionWorksheet.h"
#include "gui/pages/PageParts.h"
#include "gui/widgets/BarcodeView.h"
#include "gui/widgets/Grid.h"
#include "gui/widgets/MaskedField.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace korva {

namespace {

// The content surface of the page, in twips; its height follows the page's fields.
const QSize ExtensionTwips(9705, 17000);

// Pixel sizes of the content surface. Left and Right bound the used width, so Right - Left (623)
// is the width of every full-width wrapped label.
constexpr int FieldHeight = 22;
constexpr int Left = 12;
constexpr int Right = 635;

// The worksheet: line 1 is the one cell the preparer types into, line 3 follows it.
const GridCell Line1{3, 1};
// Column then row, both counted from 1, as setActiveCell and setKind take them. Column 3 is the
// amount column.
const GridCell Line3{3, 3};

// Worked out once. TaxYearBegin appears in the July and October dates, and FormYear in the June 30
// ending and the footer's tax year.
const QString Year = QString::number(TaxYearBegin);
const QString FormYearText = QString::number(FormYear);

QString titleText()
{
    return QStringLiteral("Form FP-129A Extension of Time to File DC Personal Property Tax Return Worksheet");
}

// One string whose three parts are separated by seven-space gaps; its label wraps it if it is too
// wide.
QString taxYearText()
{
    const QString gap(7, QLatin1Char(' '));
    return QStringLiteral("Tax year beginning July 1, ") + Year + gap + QStringLiteral("and ending June 30, ") +
           FormYearText + gap + QStringLiteral("Due Date: July 31, ") + Year + QStringLiteral(" OFFICIAL USE");
}

// The form number is put between double quotes built from a QChar.
QString footerText()
{
    const QChar quote(QLatin1Char('"'));
    return QStringLiteral("Make check or money order payable to the DC Treasurer.  Include your FEIN/SSN, ") + quote +
           QStringLiteral("FP-129A") + quote + QStringLiteral(" and tax year ") + FormYearText +
           QStringLiteral(" on your payment.  Mail this form and payment to:  Office of Tax and Revenue, PO Box 96196, "
                          "Washington, DC 20090-6196.");
}

// The instructions panel: a centred heading, then bold paragraphs, some of them bulleted.
QString instructionsHtml()
{
    QString html;
    // An empty text becomes a non-breaking space, so a blank paragraph still takes up a line.
    // Other text is HTML-escaped, so it can carry no markup of its own.
    const auto paragraph = [&html](const QString& text, const char* align = "left") {
        html += QStringLiteral("<p align=\"%1\" style=\"margin:0\">").arg(QLatin1String(align)) +
                (text.isEmpty() ? QStringLiteral("&nbsp;") : text.toHtmlEscaped()) + QStringLiteral("</p>");
    };
    // Each item is escaped like a paragraph. The zero margin keeps the list close to the
    // paragraphs around it.
    const auto bullets = [&html](const QStringList& items) {
        html += QStringLiteral("<ul style=\"margin:0\">");
        for (const QString& item : items)
            html += QStringLiteral("<li>") + item.toHtmlEscaped() + QStringLiteral("</li>");
        html += QStringLiteral("</ul>");
    };

    paragraph(QStringLiteral("Instructions"), "center");
    paragraph(QStringLiteral("Form FP-129A"), "center");
    paragraph(QStringLiteral("Extension of Time to File DC Personal Property Tax Return"), "center");
    paragraph(QString());
    // Everything from here up to the closing div is bold; the three centred heading lines above it
    // are not.
    html += QStringLiteral("<div style=\"font-weight:bold\">");
    paragraph(QStringLiteral("A 3-month extension of time to file will be granted if you properly complete and timely "
                             "file this FP-129A form together with full payment of any tax due. If you are granted an "
                             "extension of time to file you must attach a copy of this form FP-129A when you actually "
                             "file your personal property tax return or report. "));
    paragraph(QString());
    paragraph(
        QStringLiteral("The request for an extension of time to file must be submitted no later than the due date "
                       "of the return or report. "));
    paragraph(QString());
    bullets({
        QStringLiteral("Enter your federal employer identification number (FEIN) or your social security number (SSN)"),
        QStringLiteral("Fill in the oval for the indentification number you entered."),
        QStringLiteral("Enter your business name and mailing address."),
        QStringLiteral("Enter the amount you are paying by check or money order (do not send cash)."),
        QStringLiteral("Make check or money order (US dollars) payable to the DC Treasurer."),
        QStringLiteral("Write your FEIN or SSN and tax year on your check or money order."),
        QStringLiteral("Staple your payment to the FP-129A form."),
        QStringLiteral("Mail the FP-129 form to the:"),
    });
    paragraph(QStringLiteral("Office of Tax and Revenue"));
    paragraph(QStringLiteral("PO Box 96196"));
    paragraph(QStringLiteral("Washington, DC 20090-6196"));
    paragraph(QString());
    paragraph(QStringLiteral("Be sure to sign and date this form."));
    paragraph(QString());
    paragraph(QStringLiteral("Notes: "));
    // The portal address is joined into the item's text before escaping, so it is escaped along
    // with the rest.
    bullets({QStringLiteral("If your liability is $5,000 or greater, you must pay electronically. Visit ") +
             TaxPortalAddress + QStringLiteral(" for instructions.")});
    paragraph(QString());
    bullets({QStringLiteral(
        "For electronic filers, in order to comply with the banking rules, you will be asked the question 'Will the "
        "funds for this payment come from an account outside of the United States?' If the answer is yes, you will be "
        "required to pay by money order (US dollars) or credit card. Please notify this agency if your response "
        "changes in the future.")});
    html += QStringLiteral("</div>");
    return html;
}

} // namespace

// The order of steps matters. Each build step starts a fixed gap below the previous bottom.
// followReturn connects the later resets and loads. The first refresh then fills the fields from
// the record as it stands, inside Filling, so nothing is marked changed.
ExtensionView::ExtensionView(ReturnDocument& doc, const PreparerProfile& profile, QWidget* parent)
    : EntryPage(doc, QStringLiteral("extension"), ExtensionTwips, parent), m_profile(profile)
{
    setObjectName(QStringLiteral("frmExtension"));
    setWindowTitle(QStringLiteral("Extension"));
    int y = buildHeading(8);
    y = buildWorksheet(y + 10);
    y = buildIdentification(y + 16);
    y = buildSignature(y + 16);
    y = buildPreparer(y + 16);
    y = buildInstructions(y + 20);
    // The twips height is only a floor (17000 / 15 gives 1133 pixels). The surface grows when the
    // fields reach lower, keeping 24 pixels under the last one.
    content()->setFixedHeight(std::max(content()->height(), y + 24));

    followReturn();
    // An amount the preparer is typing goes into the record before the record goes into a file.
    connect(&doc, &ReturnDocument::aboutToWrite, this, [this] { m_grid->commitEdit(); });
    refresh();
}

Extension& ExtensionView::record()
{
    // Each binding calls this on every write instead of holding a reference. Writes therefore go
    // to whatever record the document holds at that moment.
    return document().record().frmExtension;
}

QWidget* ExtensionView::firstField() const
{
    return m_grid;
}

// Places the box with its caption, puts it under the default rules and binds it to the record
// member named by the pointer to member. It also lists the box for refresh. length caps the box,
// and the copy methods cut their texts to the same lengths.
QLineEdit* ExtensionView::addText(const char* name, QString Extension::*value, int length, const QString& label, int x,
                                  int y, int labelWidth, int width)
{
    auto* edit = new QLineEdit(content());
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    PlaceWithCaption(edit, label, x, y, labelWidth, width, FieldHeight);
    addField(edit);
    bindText(edit, [this, value](const QString& text) { record().*value = text; });
    m_texts.append({edit, value});
    return edit;
}

MaskedField* ExtensionView::addMasked(const char* name, QString Extension::*value, const QString& mask,
                                      const QString& label, int x, int y, int labelWidth, int width)
{
    // A masked field gets no maximum length: its mask sets its shape. refresh tells masked fields
    // from plain boxes by a cast, so both kinds share m_texts.
    auto* field = new MaskedField(mask, content());
    field->setObjectName(QLatin1String(name));
    PlaceWithCaption(field, label, x, y, labelWidth, width, FieldHeight);
    addField(field);
    // The record keeps the text as shown, blanks of the mask included.
    bindText(field, [this, field, value](const QString&) { record().*value = field->value(); });
    m_texts.append({field, value});
    return field;
}

void ExtensionView::addDate(const char* name, QString Extension::*value, int x, int y)
{
    // A date has a 40-pixel caption and a 90-pixel box. Its date check writes the possibly emptied
    // value to the same member the binding writes.
    MaskedField* field = addMasked(name, value, mask::Date, QStringLiteral("Date"), x, y, 40, 90);
    addDateCheck(field, [this, value](const QString& date) { record().*value = date; });
}

// Typing x marks these boxes but never clears them. The record stores 1 or 0, and refresh treats
// any nonzero value as checked.
QCheckBox* ExtensionView::addCheck(QWidget* parent, const char* name, const QString& caption, int Extension::*value)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->adjustSize();
    FieldRules rules;
    rules.xMarks = true;
    addField(box, rules);
    bindCheck(box, [this, value](bool checked) { record().*value = checked ? 1 : 0; });
    m_checks.append({box, value});
    return box;
}

// Returns the title's bottom pixel.
int ExtensionView::buildHeading(int y)
{
    QLabel* title = AddWrapped(content(), titleText(), Left, y, Right - Left);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title->setFont(font);
    // Set again after the font change: the larger bold font needs more height at the same width.
    title->setGeometry(Left, y, Right - Left, title->heightForWidth(Right - Left));
    return title->geometry().bottom();
}

int ExtensionView::buildWorksheet(int y)
{
    QWidget* c = content();
    m_grid = new Grid(c);
    Grid& g = *m_grid;
    g.setObjectName(QStringLiteral("grdEstimatedCost"));
    g.setAccessibleName(QStringLiteral("Extension Worksheet"));
    // Three columns by three rows: line numbers, a narrow blank column and the amounts.
    g.setGridSize(3, 3);
    g.setHeadingsVisible(false);
    g.setColumnHeading(1, QStringLiteral("Line"));
    g.setColumnHeading(2, QStringLiteral("Blank"));
    g.setColumnHeading(3, QStringLiteral("Amount"));
    g.setColumnWidthChars(1, 3.5);
    g.setColumnWidthChars(2, 1.12);
    g.setColumnWidthChars(3, 10.25);
    g.setKind(GridBlock::cell(Line1.column, Line1.row), CellKind::number(0, -999999999, 999999999, true));
    g.setKind(GridBlock::cell(Line3.column, Line3.row), CellKind::number(0, -99999999, 99999999, true));
    // Maps a cell to the record string that holds it. Cells that get null keep their text in the
    // grid alone, so the setText calls below store page text only.
    g.setStorage([this](int column, int row) -> QString* {
        if (column == Line1.column && row == Line1.row)
            return &record().grdEstimatedCost.line1;
        if (column == Line3.column && row == Line3.row)
            return &record().grdEstimatedCost.line3;
        return nullptr; // the line numbers and the rate belong to the page
    });
    g.setText(1, 1, QStringLiteral("1."));
    g.setText(1, 2, QStringLiteral("2."));
    g.setText(1, 3, QStringLiteral("3."));
    g.setText(3, 2, QStringLiteral("0.0340"));
    // Grey and locked but for line 1.
    g.setLocked({1, 1, 3, 3}, true);
    g.setColour({1, 1, 3, 3}, PageColor);
    g.setLocked(GridBlock::cell(Line1.column, Line1.row), false);
    g.setColour(GridBlock::cell(Line1.column, Line1.row), FieldColor);
    // Fitted here so that g.width() gives the caption width below, and fitted again after the rows
    // grow.
    g.fitRowHeights();
    g.fitToContents();

    // The captions stand left of the grid, each row as tall as its caption.
    const int captionWidth = Right - Left - g.width() - 12;
    // The trailing space separates the text from the row of dots added below.
    const QString line2 = QStringLiteral("2.  Tax rate ($3.40 per hundred) ");
    QLabel* captions[] = {
        AddWrapped(c,
                   QStringLiteral("1.  Estimated taxable remaining cost (current value) of tangible personal property "
                                  "as of July 1, ") +
                       Year,
                   Left, y, captionWidth),
        AddWrapped(c, line2, Left, y, captionWidth),
        AddWrapped(c,
                   QStringLiteral("3.  Balance due (multiply line 1 amount by line 2 rate).  Payment of the entire "
                                  "balance due\nmust be submitted with this form, otherwise, your extension request "
                                  "will be denied."),
                   Left, y, captionWidth),
    };
    // Line 2's row of dots reaches the grid.
    const QFontMetrics metrics = captions[1]->fontMetrics();
    // Fills the space left beside the text with dots. For example, a caption width of 400, a text
    // advance of 200 and a dot advance of 4 give (400 - 200 - 4) / 4 = 49 dots. The inner max
    // guards against a zero-width dot, and the outer one against a text that is already too wide.
    const int dots = std::max(0, (captionWidth - metrics.horizontalAdvance(line2) - 4) /
                                     std::max(1, metrics.horizontalAdvance(QLatin1Char('.'))));
    captions[1]->setText(line2 + QString(dots, QLatin1Char('.')));
    const char* names[] = {"lblLine1", "lblLine2", "lblLine3"};
    int rowTop = y;
    for (int row = 1; row <= 3; ++row) {
        QLabel* caption = captions[row - 1];
        caption->setObjectName(QLatin1String(names[row - 1]));
        // Each row is as tall as the taller of the grid's fitted row and its wrapped caption plus
        // 4 pixels. The caption starts 3 pixels below the row's top.
        const int height = std::max(g.rowHeight(row - 1), caption->heightForWidth(captionWidth) + 4);
        g.setRowHeight(row - 1, height);
        caption->setGeometry(Left, rowTop + 3, captionWidth, height - 3);
        rowTop += height;
    }
    // Refitted to the new row heights, then placed flush with the right margin at the worksheet's
    // top.
    g.fitToContents();
    g.move(Right - g.width(), y);

    // Put under the page rules only once fully built. Enter and quotes are handled by gridKeyDown
    // and gridKeyPressed, because addGrid turns those page rules off for the grid.
    addGrid(m_grid);
    connect(m_grid, &Grid::cellCommitted, this, &ExtensionView::cellCommitted);
    connect(m_grid, &Grid::activeCellMoving, this, &ExtensionView::activeCellMoving);
    connect(m_grid, &Grid::keyDown, this, &ExtensionView::gridKeyDown);
    connect(m_grid, &Grid::keyPressed, this, &ExtensionView::gridKeyPressed);
    connect(m_grid, &Grid::focusEntered, this, &ExtensionView::gridFocusEntered);
    connect(m_grid, &Grid::focusLeft, this, &ExtensionView::gridFocusLeft);
    g.setActiveCell(Line1.column, Line1.row);

    // The next part starts below the taller of the caption column and the grid.
    y = std::max(rowTop, g.geometry().bottom()) + 8;
    QLabel* note = AddWrapped(c,
                              QStringLiteral("(Note:  A failure to pay penalty and interest amount will be added to "
                                             "any tax due and not paid with this extension request)"),
                              Left, y, Right - Left);
    note->setObjectName(QStringLiteral("lblNote"));
    y = note->geometry().bottom() + 8;
    QLabel* line4 = AddLabel(c, QStringLiteral("4.  Enter the amount from Line 3 onto the FP-129A form"), Left, y);
    line4->setObjectName(QStringLiteral("lblLine4"));
    return line4->geometry().bottom();
}

int ExtensionView::buildIdentification(int y)
{
    QWidget* c = content();
    auto* rule = new QFrame(c);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    // The rule spans the whole content width from x 0, beyond the Left and Right margins.
    rule->setGeometry(0, y, c->width(), 2);
    y += 12;

    QLabel* taxYear = AddWrapped(c, taxYearText(), Left, y, Right - Left);
    taxYear->setObjectName(QStringLiteral("lblTaxYear"));
    taxYear->setFrameShape(QFrame::Box);
    taxYear->setMargin(3);
    // Sized again after the frame and margin are set, since both add to the height the wrapped
    // text needs.
    taxYear->setGeometry(Left, y, Right - Left, taxYear->heightForWidth(Right - Left));
    y = taxYear->geometry().bottom() + 10;

    // The bars go at the right margin; their readable text is centred in a 183-pixel strip ending
    // at the same margin, below the bars.
    const BarcodeBars bars = BarcodeView::barsOf(ExtensionBarcodeValue());
    auto* code = new BarcodeView(bars, 34, c);
    code->move(Right - code->width(), y);
    QLabel* readable = AddLabel(c, bars.readable, Right - 183, y + 36, 183, 16);
    readable->setObjectName(QStringLiteral("lblBarcodeText"));
    readable->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    QLabel* idLabel = AddLabel(c, QStringLiteral("Taxpayer Identification Number"), Left, y);
    // Kept as a member rather than listed in m_texts; refresh sets it on its own.
    m_taxpayerId = new MaskedField(mask::TaxpayerId, c);
    m_taxpayerId->setObjectName(QStringLiteral("TaxpayerIDNo"));
    m_taxpayerId->setGeometry(Left, y + 18, 110, FieldHeight);
    idLabel->setBuddy(m_taxpayerId);
    addField(m_taxpayerId);
    bindText(m_taxpayerId, [this](const QString&) { record().TaxpayerIDNo = m_taxpayerId->value(); });

    // The number is an FEIN or an SSN: options of one group.
    const FeinSsnOptions options = AddFeinSsnOptions(*this, {220, y + 2}, [this](bool fein, bool ssn) {
        record().chkFEIN = fein;
        record().chkSSN = ssn;
    });
    m_fein = options.fein;
    m_ssn = options.ssn;
    y += 60;

    auto* copy = new QPushButton(QStringLiteral("Copy Address From Page 1"), c);
    copy->setObjectName(QStringLiteral("Command1"));
    copy->adjustSize();
    copy->move(Right - copy->width(), y - 2);
    // Added as a field so that Tab and Enter stop on the button in its place in the order.
    addField(copy);
    connect(copy, &QPushButton::clicked, this, &ExtensionView::copyAddressFromPage1);

    // The lengths 30, 30, 30, 20, 2, 5 and 4 match the cuts that copyAddressFromPage1 makes.
    addText("txtName", &Extension::txtName, 30, QStringLiteral("Business Name"), Left, y, 190, 240);
    y += 28;
    addText("txtPrincipalDCBusinessAddress", &Extension::txtPrincipalDCBusinessAddress, 30,
            QStringLiteral("Mailing Address"), Left, y, 190, 260);
    y += 28;
    addText("txtBusinessAddress2", &Extension::txtBusinessAddress2, 30, QStringLiteral("Mailing Address (Continued)"),
            Left, y, 190, 260);
    y += 28;
    addText("txtBusinessCity", &Extension::txtBusinessCity, 20, QStringLiteral("City"), Left, y, 40, 160);
    addText("txtBusinessState", &Extension::txtBusinessState, 2, QStringLiteral("State"), 230, y, 44, 34);
    addText("txtZipCode2", &Extension::txtZipCode2, 5, QStringLiteral("Zip  + 4"), 330, y, 60, 56);
    AddLabel(c, QStringLiteral("-"), 450, y + 3);
    // No caption (label width 0), so the accessible name is all that tells the box apart.
    QLineEdit* plus4 = addText("txtZipCode2plus4", &Extension::txtZipCode2plus4, 4, QString(), 460, y, 0, 46);
    plus4->setAccessibleName(QStringLiteral("Zip + 4, last four digits"));
    y += 34;

    QLabel* request = AddWrapped(c,
                                 QStringLiteral("Request for a 3-month extension until October 31, ") + Year +
                                     QStringLiteral("  Amount submitted with this form (see Line 3 above)."),
                                 Left, y, Right - Left);
    request->setObjectName(QStringLiteral("lblRequest"));
    MakeBold(request);
    request->setGeometry(Left, y, Right - Left, request->heightForWidth(Right - Left));
    y = request->geometry().bottom() + 8;

    // The return-type boxes: kept with the return, never shown.
    auto* returnTypes =
        new QGroupBox(QStringLiteral("1.  A 3-month extension until October 31, ") + Year +
                          QStringLiteral(", is requested to file the following DC return or report (check one):"),
                      c);
    returnTypes->setObjectName(QStringLiteral("fraReturnType"));
    const struct
    {
        const char* name;
        QString caption;
        int Extension::*value;
    } types[] = {
        {"chkFP31", QStringLiteral("Personal Property Tax Return, Form FP-31"), &Extension::chkFP31},
        {"chkFP32", QStringLiteral("Railroad Tangible Property Return, Form FP-32"), &Extension::chkFP32},
        {"chkFP33", QStringLiteral("Railroad Company Report, Form FP-33"), &Extension::chkFP33},
        {"chkFP34", QStringLiteral("Rolling Stock Tax Return, Form FP-34"), &Extension::chkFP34},
    };
    int typeY = 20;
    for (const auto& t : types) {
        QCheckBox* box = addCheck(returnTypes, t.name, t.caption, t.value);
        box->move(8, typeY);
        typeY += 22;
        m_returnTypes.append(box);
        // Checking one box clears the others; see returnTypeChecked.
        connect(box, &QCheckBox::toggled, this, [this, box](bool checked) { returnTypeChecked(box, checked); });
    }
    returnTypes->setGeometry(Left, y, Right - Left, typeY + 8);
    // Hidden: focusNextField skips its boxes, since they are not visible to the content, though
    // they stay in the field list and refresh still fills them.
    returnTypes->hide();

    // Placed at the same y as the hidden group, so the group leaves no gap.
    QLabel* footer = AddWrapped(c, footerText(), Left, y, Right - Left);
    footer->setObjectName(QStringLiteral("lblFooter"));
    return footer->geometry().bottom();
}

int ExtensionView::buildSignature(int y)
{
    QWidget* c = content();
    QLabel* declaration =
        AddWrapped(c,
                   QStringLiteral("Under penalties of law, I declare that I have examined this return and, to the best "
                                  "of my knowledge, it is correct. Declaration of paid preparer is based on the "
                                  "information available to the preparer."),
                   Left, y, Right - Left);
    declaration->setObjectName(QStringLiteral("lblDeclaration"));
    y = declaration->geometry().bottom() + 12;

    MakeBold(AddLabel(c, QStringLiteral("PLEASE SIGN HERE"), Left, y + 3));
    addText("txtPrintName", &Extension::txtPrintName, 23, QStringLiteral("Print Name"), 150, y, 80, 200);
    // A date field, so it is checked when it loses the focus, as addDate sets up.
    addDate("mskOwnerDate", &Extension::mskOwnerDate, 450, y);
    y += 36;
    AddSignatureLine(c, QStringLiteral("Taxpayer's Signature"), 150, y, 280);
    y += 28;
    addMasked("mskDayTimePhone", &Extension::mskDayTimePhone, mask::Phone,
              QStringLiteral("Telephone Number of Person to Contact"), 150, y, 0, 120);
    y += 30;
    auto* attorney = addCheck(c, "chkPowerOfAttorney",
                              QStringLiteral("Mark the box if you are granting preparer power of attorney authority"),
                              &Extension::chkPowerOfAttorney);
    attorney->move(150, y);
    return attorney->geometry().bottom();
}

int ExtensionView::buildPreparer(int y)
{
    QWidget* c = content();
    MakeBold(AddLabel(c, QStringLiteral("PAID Preparer ONLY"), Left, y + 3));
    y = AddSignatureLine(c, QStringLiteral("Preparer's Signature (If other than taxpayer)"), 150, y + 20, 280) - 20;
    addDate("mskPreparerDate", &Extension::mskPreparerDate, 450, y);
    y += 34;
    addText("txtFirmName", &Extension::txtFirmName, 35, QStringLiteral("Firm Name"), Left, y, 90, 270);
    y += 28;
    addText("txtAddress", &Extension::txtAddress, 35, QStringLiteral("Firm Address"), Left, y, 90, 270);
    y += 28;
    // Nine characters, matching the cut in copyPreparerInformation.
    addText("txtPreparerPTIN", &Extension::txtPreparerPTIN, 9, QStringLiteral("Preparer’s FEIN, SSN or PTIN"), Left, y,
            0, 100);
    y += 28;
    addMasked("mskDayTimePhonePreparer", &Extension::mskDayTimePhonePreparer, mask::Phone,
              QStringLiteral("Preparer's Telephone Number"), Left, y, 0, 120);

    auto* button = new QPushButton(QStringLiteral("Get Preparer's Information"), c);
    button->setObjectName(QStringLiteral("cmdPreparerInformation"));
    button->adjustSize();
    button->move(400, y - 2);
    addField(button);
    connect(button, &QPushButton::clicked, this, &ExtensionView::copyPreparerInformation);
    return button->geometry().bottom();
}

int ExtensionView::buildInstructions(int y)
{
    m_instructions = new QTextEdit(content());
    m_instructions->setObjectName(QStringLiteral("RichTextBox1"));
    m_instructions->setAccessibleName(QStringLiteral("Instructions"));
    m_instructions->setReadOnly(true);
    // Read-only but selectable by mouse and keyboard, so the text can be copied.
    m_instructions->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_instructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_instructions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_instructions->setHtml(instructionsHtml());
    // As tall as its text: the page scrolls, the panel does not.
    const int width = Right - Left;
    // The text width is the box width less both frame edges, so the document lays out at its real
    // width. Its height plus the frame and 4 spare pixels shows all of it with no scroll bar.
    const int frame = 2 * m_instructions->frameWidth();
    m_instructions->document()->setTextWidth(width - frame);
    const int height = int(m_instructions->document()->size().height()) + frame + 4;
    m_instructions->setGeometry(Left, y, width, height);
    return m_instructions->geometry().bottom();
}

bool ExtensionView::focusPlace(const Place& place)
{
    // Any place other than this grid goes to the default lookup by object name.
    if (place.kind != Place::Kind::Field || place.field != m_grid->objectName())
        return EntryPage::focusPlace(place);
    // In first, as a click would (the grid starts on line 1), then on to the place's cell.
    m_grid->setFocus(Qt::OtherFocusReason);
    if (place.row >= 1 && place.row <= m_grid->rows() && place.column >= 1 && place.column <= m_grid->columns())
        m_grid->setActiveCell(place.column, place.row);
    scrollToField(m_grid);
    return true;
}

void ExtensionView::cellCommitted(int column, int row)
{
    if (column != Line1.column || row != Line1.row)
        return; // no other cell takes entries
    ComputeExtensionBalanceDue(document().record());
    m_grid->refresh(GridBlock::cell(Line3.column, Line3.row));
    document().MarkChanged();
}

void ExtensionView::paintLine1(bool active)
{
    m_grid->setColour(GridBlock::cell(Line1.column, Line1.row), active ? FocusColor : FieldColor);
}

void ExtensionView::activeCellMoving(int, int, int newColumn, int newRow)
{
    paintLine1(m_gridFocused && GridCell{newColumn, newRow} == Line1);
}

void ExtensionView::gridKeyDown(GridKey& key)
{
    if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) {
        // Enter does what Tab does: the amount is entered and the focus goes on to the next field.
        key.handled = true;
        m_grid->commitEdit();
        focusNextField(m_grid);
        return;
    }
    if (key.key == Qt::Key_Space && m_grid->activeCell() == Line1) {
        // Space empties line 1, its amount cut to the clipboard.
        key.handled = true;
        m_grid->cutActiveCell();
    }
}

void ExtensionView::gridKeyPressed(GridChar& character)
{
    // The grid's typed characters get the quote rule here, since addGrid turned the page's rule
    // off for the grid.
    character.text.replace(QLatin1Char('"'), QLatin1Char('\''));
}

void ExtensionView::gridFocusEntered()
{
    m_gridFocused = true;
    scrollToField(m_grid);
    if (m_grid->activeCell() == Line1)
        paintLine1(true);
    else
        m_grid->setActiveCell(Line1.column, Line1.row);
}

void ExtensionView::gridFocusLeft()
{
    m_gridFocused = false;
    paintLine1(false);
}

void ExtensionView::returnTypeChecked(QCheckBox* box, bool checked)
{
    // Clearing a box leaves the others as they are; a load shows the record as it is. The record
    // follows each cleared box through its own binding.
    if (!checked || filling())
        return;
    // Each setChecked(false) runs that box's binding and this slot with checked false, which
    // returns at once.
    for (QCheckBox* other : std::as_const(m_returnTypes))
        if (other != box)
            other->setChecked(false);
}

bool ExtensionView::eventFilter(QObject* watched, QEvent* event)
{
    // Focus moving between the grid and its own cell editor skips the page filter, so the
    // highlight and the scroll position stay as they are. False lets the event go on.
    if (watched == m_grid && m_gridFocused && focusStaysInGrid(m_grid, event->type()))
        return false;
    return EntryPage::eventFilter(watched, event);
}

void ExtensionView::afterCopy(const Extension& before)
{
    // refresh fills the fields inside Filling, so the bindings neither write nor mark. The
    // comparison with the copy means a copy that changes nothing leaves the return unmarked.
    refresh();
    if (!(record() == before))
        document().MarkChanged();
}

void ExtensionView::copyAddressFromPage1()
{
    const Page1& p1 = document().record().frmPage1;
    Extension& x = record();
    const Extension before = x;
    // A number the mask cannot show (from a damaged file) leaves the field as it was.
    if (FitsMask(mask::TaxpayerId, p1.TaxpayerIDNo))
        x.TaxpayerIDNo = p1.TaxpayerIDNo;
    // Each text is cut to its box's maximum length, so the record holds only what the box can
    // show.
    x.txtName = p1.txtName.left(30);
    x.chkFEIN = p1.chkFEIN;
    x.chkSSN = p1.chkSSN;
    // A filled first mailing line makes every address line come from page 1's mailing address. An
    // empty one takes all of the lines from the business address, even if later mailing lines are
    // filled.
    const bool mailing = !p1.txtMailingAddress.isEmpty();
    x.txtPrincipalDCBusinessAddress = (mailing ? p1.txtMailingAddress : p1.txtPrincipalDCBusinessAddress).left(30);
    x.txtBusinessAddress2 = (mailing ? p1.txtMailingAddress2 : p1.txtBusinessAddress2).left(30);
    x.txtBusinessCity = (mailing ? p1.txtCity : p1.txtBusinessCity).left(20);
    x.txtBusinessState = (mailing ? p1.txtState : p1.txtBusinessState).left(2);
    x.txtZipCode2 = (mailing ? p1.txtZipCode1 : p1.txtZipCode2).left(5);
    x.txtZipCode2plus4 = (mailing ? p1.txtZipCode1plus4 : p1.txtZipCode2plus4).left(4);
    afterCopy(before);
}

void ExtensionView::copyPreparerInformation()
{
    // Each item on its own: one that a field cannot take leaves that field as it was.
    const PreparerProfile& p = m_profile;
    Extension& x = record();
    const Extension before = x;
    // Cut to 35 characters like the box; the masked items below are copied only when they fit
    // their masks.
    x.txtFirmName = p.company.left(35);
    // The firm address takes the profile's city, state and ZIP line alone, not its street lines.
    x.txtAddress = p.cityStateZip.left(35);
    if (FitsMask(mask::Phone, p.phone))
        x.mskDayTimePhonePreparer = p.phone;
    if (FitsMask(mask::Ssn, p.ssn))
        x.mskPreparerSSN = p.ssn;
    if (FitsMask(mask::Fein, p.fein))
        x.mskPreparerFEIN = p.fein;
    x.txtPreparerPTIN = p.ptin.left(9);
    afterCopy(before);
}

void ExtensionView::refresh()
{
    // Held for the whole refresh, so none of the setText, setValue or setChecked calls writes back
    // or marks the return.
    const Filling filling(*this);
    const Extension& r = record();
    for (const TextField& f : std::as_const(m_texts)) {
        if (auto* masked = qobject_cast<MaskedField*>(f.edit))
            masked->setValue(r.*f.value);
        else
            f.edit->setText(r.*f.value);
    }
    // Set outside the loop because the identification field is not listed in m_texts.
    m_taxpayerId->setValue(r.TaxpayerIDNo);
    // The option pair is set from both record flags at once.
    SetOptionPair(m_fein, r.chkFEIN, m_ssn, r.chkSSN);
    for (const CheckField& f : std::as_const(m_checks))
        f.box->setChecked(r.*f.value != 0);
    // Line 3 shows what the return holds: it is never worked out again on a load.
    m_grid->refreshAll();
}

} // namespace korva

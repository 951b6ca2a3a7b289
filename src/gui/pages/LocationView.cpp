/*
 * Shows one location of a multi-location return at a time. The number field, with its up and down
 * arrows, picks the location. The two address lines edit that location's address in the record, a
 * read-only box holds the instructions, and OK emits locationChosen with the shown number. m_shown
 * names the location whose address the fields hold, and each switch goes through setNumber, which
 * stores the fields into the old location before loading the new one. m_refreshing is set while
 * the program writes into the fields, so the textChanged handler neither copies that text back nor
 * marks the return changed.
 */
#include "gui/pages/LocationView.h"

#include "core/document/ReturnDocument.h"
#include "core/record/Return.h"
#include "core/review/Finding.h"
#include "core/tax/Amounts.h"
#include "gui/pages/PageParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

const QSize LocationTwips(9705, 7500);

constexpr int Left = 16;
constexpr int FieldHeight = 22;

} // namespace

// The lines are joined with CRLF; the constructor turns these into plain newlines for the text box
// and splits on CRLF to measure the widest line.
QString LocationView::instructions()
{
    const QString blank;
    const QStringList lines = {
        QStringLiteral("         *** Instructions for Multiple Location Return  ***"),
        blank,
        QStringLiteral("To change to a different location, click the spin button up or"),
        QStringLiteral("down.  You have up to 10 locations to use."),
        blank,
        QStringLiteral("For each location, enter a location address.  This address will"),
        QStringLiteral("be printed on top of each Schedule page."),
        blank,
        QStringLiteral("The summations shown on page 2 are for the given location."),
        QStringLiteral("The summations that are transferred to page 1 are for all"),
        QStringLiteral("locations combined."),
        blank,
        QStringLiteral("Schedule A is 200 rows long and all other schedules are 30"),
        QStringLiteral("rows long.  If you need more than 200/30 rows for a location,"),
        QStringLiteral("you will need to break down that location into 2 or more"),
        QStringLiteral("locations."),
        blank,
        QStringLiteral("When on page 2, look at the tab to determine the location number."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString LocationView::numberText(int number)
{
    // Pads one-digit numbers with a space so every number takes two characters: 7 gives " 7" and
    // 10 gives "10". ok() compares the field's text against this form to spot an uncommitted
    // number.
    return number < 10 ? QLatin1Char(' ') + QString::number(number) : QString::number(number);
}

LocationView::LocationView(ReturnDocument& doc, QWidget* parent)
    : EntryPage(doc, QStringLiteral("locations"), LocationTwips, parent)
{
    setObjectName(QStringLiteral("frmLocation"));
    setWindowTitle(QStringLiteral("Location Form"));
    QWidget* c = content();

    auto* title = new QLabel(QStringLiteral("Location Form"), c);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    title->setFont(titleFont);
    title->adjustSize();
    title->move(Left, 12);
    int y = title->geometry().bottom() + 16;

    QLabel* numberLabel = AddLabel(c, QStringLiteral("Location Number"), Left, y + 14);
    m_number = new QLineEdit(c);
    m_number->setObjectName(QStringLiteral("TxtLocationNo"));
    QFont big = m_number->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2);
    m_number->setFont(big);
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setGeometry(numberLabel->geometry().right() + 10, y, 64, 44);
    numberLabel->setBuddy(m_number);

    auto* upDown = new QWidget(c);
    upDown->setObjectName(QStringLiteral("UpDown1"));
    upDown->setGeometry(m_number->geometry().right() + 2, y, 22, 44);
    m_up = new QToolButton(upDown);
    m_up->setObjectName(QStringLiteral("UpDown1Up"));
    m_up->setArrowType(Qt::UpArrow);
    m_up->setAccessibleName(QStringLiteral("Next location"));
    m_up->setGeometry(0, 0, 22, 22);
    m_down = new QToolButton(upDown);
    m_down->setObjectName(QStringLiteral("UpDown1Down"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAccessibleName(QStringLiteral("Previous location"));
    m_down->setGeometry(0, 22, 22, 22);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus); // the arrow keys in the number field spin as well
    }
    // Each click, repeated while the button is held, steps from the number now in the field rather
    // than from m_shown, so a typed number that was never committed is the base.
    connect(m_up, &QToolButton::clicked, this, [this] { spin(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { spin(-1); });
    y += 44 + 16;

    QLabel* addressLabel = AddLabel(c, QStringLiteral("Location Address:"), Left, y + 3);
    const int x = addressLabel->geometry().right() + 10;
    for (int line = 0; line < 2; ++line) {
        auto* edit = new QLineEdit(c);
        edit->setObjectName(line == 0 ? QStringLiteral("txtLocationAddress1") : QStringLiteral("txtLocationAddress2"));
        edit->setAccessibleName(QStringLiteral("Location Address line ") + QString::number(line + 1));
        edit->setGeometry(x, y + line * (FieldHeight + 6), 420, FieldHeight);
        m_address[line] = edit;
        // Whatever puts text into the field reaches the record at once, so that a save or a print
        // made while the field has the focus has it too.
        connect(edit, &QLineEdit::textChanged, this, [this, line](const QString& text) {
            // Skips text the program set and text the record already has, so loading a location
            // neither writes back nor marks the return changed.
            if (m_refreshing || address(line + 1) == text)
                return;
            address(line + 1) = text;
            document().MarkChanged();
        });
    }
    addressLabel->setBuddy(m_address[0]);
    y += 2 * (FieldHeight + 6) + 12;

    m_instructions = new QPlainTextEdit(c);
    m_instructions->setObjectName(QStringLiteral("txtLocationInstruction"));
    m_instructions->setAccessibleName(QStringLiteral("Instructions for Multiple Location Return"));
    m_instructions->setReadOnly(true);
    m_instructions->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_instructions->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_instructions->setPlainText(instructions().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QFontMetrics fm(m_instructions->font());
    int width = 0;
    for (const QString& line : instructions().split(QStringLiteral("\r\n")))
        width = std::max(width, fm.horizontalAdvance(line));
    // Leaves room for 19 lines, one more than the 18 lines of text, plus 16 pixels, and makes the
    // box 40 pixels wider than the widest line in the box's own font.
    m_instructions->setGeometry(Left, y, width + 40, fm.lineSpacing() * 19 + 16);
    y = m_instructions->geometry().bottom() + 12;

    m_ok = new QPushButton(QStringLiteral("OK"), c);
    m_ok->setObjectName(QStringLiteral("cmdOKLocation"));
    m_ok->adjustSize();
    m_ok->setGeometry(Left, y, std::max(m_ok->width(), 90), m_ok->height());
    connect(m_ok, &QPushButton::clicked, this, &LocationView::ok);
    // The page reaches the right edge of the wider of the instructions and the first address line,
    // plus the left margin, and ends 16 pixels below OK.
    content()->setFixedSize(std::max(m_instructions->geometry().right(), m_address[0]->geometry().right()) + Left,
                            m_ok->geometry().bottom() + 16);

    FieldRules numberRules;
    numberRules.enterMovesOn = false; // Enter has no rule of its own in the number field
    addField(m_number, numberRules);
    addField(m_address[0]);
    addField(m_address[1]);
    addField(m_instructions);
    addField(m_ok);
    // Leaving the number field commits it: the parsed, clamped number becomes the shown location
    // and the text is rewritten in padded form, so "3.7" becomes " 3".
    connect(m_number, &QLineEdit::editingFinished, this, [this] { setNumber(number()); });

    // A loaded or reset return goes back to location 1 without storing the fields first. Before a
    // write, the fields are stored so the written record matches what is on screen.
    connect(&doc, &ReturnDocument::returnReset, this, &LocationView::refresh);
    connect(&doc, &ReturnDocument::returnLoaded, this, &LocationView::refresh);
    connect(&doc, &ReturnDocument::aboutToWrite, this, &LocationView::storeAddresses);
    refresh();
}

QWidget* LocationView::firstField() const
{
    return m_number;
}

QString& LocationView::address(int line)
{
    // Lines are 1 and 2, and the reference points into the record for m_shown, so it follows each
    // switch made by setNumber.
    return document().record().locations.LocationAddress(m_shown, line);
}

int LocationView::number() const
{
    // Anything below 1, NaN included, gives 1; LocationCount or more gives LocationCount; anything
    // between has its fraction dropped, so 3.7 gives 3.
    const double n = leadingValue(m_number->text());
    if (!(n >= 1))
        return 1;
    return n >= LocationCount ? LocationCount : int(std::floor(n));
}

void LocationView::storeAddresses()
{
    for (int line = 1; line <= 2; ++line)
        address(line) = m_address[line - 1]->text();
}

void LocationView::loadAddresses()
{
    m_refreshing = true;
    for (int line = 1; line <= 2; ++line)
        m_address[line - 1]->setText(address(line));
    m_refreshing = false;
}

void LocationView::setNumber(int n)
{
    // Stores the fields while m_shown still names the old location, so that location keeps its
    // lines. Only then does it switch, write the padded number under m_refreshing and load the new
    // location's lines.
    n = std::clamp(n, 1, LocationCount);
    storeAddresses();
    m_shown = n;
    m_refreshing = true;
    m_number->setText(numberText(n));
    m_refreshing = false;
    loadAddresses();
}

void LocationView::spin(int step)
{
    // Stepping past either end stays at 1 or LocationCount through setNumber's clamp.
    setNumber(number() + step);
}

void LocationView::ok()
{
    // A number typed and not yet left: its own address lines first.
    if (number() != m_shown || m_number->text() != numberText(m_shown))
        setNumber(number());
    // Only location 1 with both lines empty gets the default text. It is set under m_refreshing,
    // so the textChanged handler leaves the record untouched.
    if (m_shown == 1 && m_address[0]->text().isEmpty() && m_address[1]->text().isEmpty()) {
        // Shown only: it is stored when the field is left or the number spun.
        m_refreshing = true;
        m_address[0]->setText(DefaultLocationAddress);
        m_refreshing = false;
    }
    emit locationChosen(m_shown);
}

void LocationView::refresh()
{
    // Starts again at location 1 without storing the fields, since the record they came from has
    // been reset or replaced.
    m_shown = 1;
    m_refreshing = true;
    m_number->setText(numberText(1));
    m_refreshing = false;
    loadAddresses();
}

bool LocationView::focusPlace(const Place& place)
{
    if (place.kind != Place::Kind::LocationAddress)
        return EntryPage::focusPlace(place);
    // A location outside 1 to LocationCount is refused with false; a valid one is shown, and its
    // first address line takes the focus.
    if (place.location < 1 || place.location > LocationCount)
        return false;
    setNumber(place.location);
    m_address[0]->setFocus(Qt::OtherFocusReason);
    scrollToField(m_address[0]);
    return true;
}

bool LocationView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The instructions are read, not typed into: no key of theirs changes the return.
        if (watched == m_instructions)
            return false;
        // Up and Down in the number field step the location like the arrow buttons, and the event
        // is consumed.
        if (watched == m_number && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            spin(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    // Leaving either address line stores both lines into the shown location; the event still goes
    // on to EntryPage::eventFilter.
    if (event->type() == QEvent::FocusOut && (watched == m_address[0] || watched == m_address[1]))
        storeAddresses();
    return EntryPage::eventFilter(watched, event);
}

} // namespace korva

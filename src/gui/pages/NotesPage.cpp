/*
 * Shows the return's general notes record (frmNoteGeneral) as three masked date fields, each with
 * a "<-Today" button, and a notes box, writing every edit straight back into that record and
 * marking the document changed. refresh copies the record into the widgets with m_refreshing set,
 * so the change handlers neither write back nor mark a change while it runs. It runs at
 * construction, on returnLoaded, and on returnReset, which also scrolls back to the top. The
 * record keeps the notes with CR LF line ends and the box shows them with LF. limitLength trims
 * each insertion so the stored length stays within MaxNotesLength.
 */
#include "gui/pages/NotesPage.h"

#include "core/document/ReturnDocument.h"
#include "core/platform/Clock.h"
#include "core/print/NotesBox.h"
#include "core/record/DateText.h"
#include "gui/widgets/MaskedField.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

const QSize NotesTwips(9705, 9000);
constexpr int FieldHeight = 22;
const QString CrLf = QStringLiteral("\r\n");

// The notes as the record keeps them (lines end in CR LF) and as the box holds them.
QString storedText(const QString& shown)
{
    // Each LF becomes CR LF, so "a\nb" is stored as "a\r\nb"; a lone CR stays as it is.
    QString out = shown;
    return out.replace(QLatin1Char('\n'), CrLf);
}

QString shownText(const QString& stored)
{
    // The reverse of storedText: each CR LF pair becomes a single LF.
    QString out = stored;
    return out.replace(CrLf, QStringLiteral("\n"));
}

bool isLineBreak(QChar c)
{
    // characterAt reports a break between blocks as a paragraph separator, not as '\n', so all
    // three forms count as a break.
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n');
}

} // namespace

NotesPage::NotesPage(ReturnDocument& doc, const Clock& clock, QWidget* parent)
    : EntryPage(doc, QStringLiteral("general notes"), NotesTwips, parent), m_clock(clock)
{
    setObjectName(QStringLiteral("frmNoteGeneral"));
    QWidget* c = content();
    auto* title = new QLabel(QStringLiteral("Preparation Notes"), c);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    title->setFont(font);
    title->adjustSize();
    title->move(16, 16);

    // One row per date: the widget's object name, the GeneralNotes member it edits, and its label.
    const struct
    {
        const char* name;
        QString GeneralNotes::*value;
        QString label;
    } dates[] = {
        {"mskDateReturnCompleted", &GeneralNotes::mskDateReturnCompleted, QStringLiteral("Date return completed:")},
        {"mskDateReturnFiled", &GeneralNotes::mskDateReturnFiled, QStringLiteral("Date return filed:")},
        {"mskDateOfExtensionRequest", &GeneralNotes::mskDateOfExtensionRequest,
         QStringLiteral("Date of extension request:")},
    };
    // Rows are 32 pixels apart from y 60, so after the three rows y is 156, and the notes box is
    // placed below that.
    int y = 60;
    for (const auto& d : dates) {
        auto* label = new QLabel(d.label, c);
        label->adjustSize();
        label->move(16, y + 3);
        auto* field = new MaskedField(mask::Date, c);
        field->setObjectName(QLatin1String(d.name));
        field->setGeometry(200, y, 100, FieldHeight);
        label->setBuddy(field);
        addField(field);
        auto* today = new QPushButton(QStringLiteral("<-Today"), c);
        today->setObjectName(QLatin1String(d.name) + QStringLiteral("Today"));
        // chopped(1) drops the label's trailing colon.
        today->setAccessibleDescription(QStringLiteral("Puts today's date into ") + d.label.chopped(1));
        today->adjustSize();
        today->move(310, y - 1);
        addField(today);
        const auto value = d.value;
        connect(field, &QLineEdit::textChanged, this, [this, field, value] {
            // Skipped while refreshing and when the value has not changed, so showing a loaded
            // value never marks the document changed.
            if (m_refreshing || record().*value == field->value())
                return;
            record().*value = field->value();
            document().MarkChanged();
        });
        connect(today, &QPushButton::clicked, this, [this, field] {
            field->clearValue();
            field->setValue(DateFieldText(m_clock.now().date()));
        });
        m_dates.append({field, d.value});
        y += 32;
    }

    // The box wraps its lines at the width of the printed notes, measured at 96 dots per inch.
    m_notes = new QTextEdit(c);
    m_notes->setObjectName(QStringLiteral("txtGeneralNotes"));
    m_notes->setAccessibleName(QStringLiteral("General notes"));
    m_notes->setAcceptRichText(false);
    m_notes->setFont(NotesBox::font());
    m_notes->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_notes->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // A logical DPI of 144 gives a scale of 1.5, so the box wraps at 1.5 times
    // NotesBox::WidthPixels.
    const double scale = m_notes->logicalDpiX() / 96.0;
    const int margin = int(m_notes->document()->documentMargin());
    // The document margin on both sides is added so that the text itself gets the full scaled
    // width.
    m_notes->setLineWrapColumnOrWidth(int(std::lround(NotesBox::WidthPixels * scale)) + 2 * margin);
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The widget is the wrap width plus the frame on both sides, the vertical scroll bar (always
    // shown) and 2 pixels.
    const int width = m_notes->lineWrapColumnOrWidth() + 2 * m_notes->frameWidth() +
                      m_notes->verticalScrollBar()->sizeHint().width() + 2;
    m_notes->setGeometry(12, y + 8, width, c->height() - y - 24);
    FieldRules rules;
    rules.enterMovesOn = false; // Enter starts a new line
    addField(m_notes, rules);
    // contentsChange gives the position, the characters removed and the characters added; only
    // insertions matter here.
    connect(m_notes->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { limitLength(position, added); });
    connect(m_notes, &QTextEdit::textChanged, this, [this] {
        if (m_refreshing)
            return;
        const QString stored = storedText(m_notes->toPlainText());
        // The box text is compared in its stored form, so an edit that leaves the stored text the
        // same marks nothing.
        if (record().txtGeneralNotes == stored)
            return;
        record().txtGeneralNotes = stored;
        document().MarkChanged();
    });

    connect(&doc, &ReturnDocument::returnReset, this, [this] {
        refresh();
        scrollToTop();
    });
    connect(&doc, &ReturnDocument::returnLoaded, this, &NotesPage::refresh);
    refresh();
}

GeneralNotes& NotesPage::record()
{
    return document().record().frmNoteGeneral;
}

QWidget* NotesPage::firstField() const
{
    // Null only while m_dates is empty; after construction it always holds three rows.
    return m_dates.isEmpty() ? nullptr : m_dates.first().field;
}

void NotesPage::limitLength(int position, int added)
{
    // A loaded return shows its notes whole; only what the preparer adds is held to the length.
    if (m_limiting || m_refreshing || added <= 0)
        return;
    QTextDocument* doc = m_notes->document();
    const QString shown = doc->toPlainText();
    // Each LF in the plain text counts one extra, because it is stored as CR LF. For example, 4799
    // characters with no breaks plus a pasted "ab\n" give 4802 + 1 − 4800 = 3 in excess.
    qsizetype excess = shown.size() + shown.count(QLatin1Char('\n')) - MaxNotesLength;
    if (excess <= 0)
        return;
    // While set, the contentsChange caused by the removal below is ignored.
    m_limiting = true;
    // The document ends in a paragraph separator of its own that is not part of the text.
    const int end = std::min(position + added, doc->characterCount() - 1);
    int start = end;
    // Characters are taken back from the end of the insertion, and never from before it. In the
    // example, the break takes away 2, then 'b' takes 1, so "b\n" goes and "a" stays. Text that
    // was already too long before the insertion stays as it is.
    while (excess > 0 && start > position) {
        --start;
        excess -= isLineBreak(doc->characterAt(start)) ? 2 : 1;
    }
    QTextCursor cursor(doc);
    // Joining the insertion's edit block lets a single undo remove both the insertion and the
    // trim.
    cursor.joinPreviousEditBlock();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    m_limiting = false;
}

void NotesPage::refresh()
{
    m_refreshing = true;
    const GeneralNotes& r = record();
    for (const DateField& d : std::as_const(m_dates))
        d.field->setValue(r.*d.value);
    if (storedText(m_notes->toPlainText()) != r.txtGeneralNotes)
        m_notes->setPlainText(shownText(r.txtGeneralNotes));
    m_refreshing = false;
}

} // namespace korva

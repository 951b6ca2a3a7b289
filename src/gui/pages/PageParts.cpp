/*
 * Places labels, wrapped paragraphs, signature lines and captioned fields at pixel positions on a
 * page's content surface, sizing labels to their text. AddFeinSsnOptions also registers the pair
 * of identification options with the page and writes both states to the record on each click, and
 * SetOptionPair shows a pair as stored, including with neither option checked.
 */
#include "gui/pages/PageParts.h"

#include "core/document/ReturnDocument.h"
#include "gui/pages/EntryPage.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

namespace korva {

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    // adjustSize first measures the text; a width or height of 0 or less keeps the measured side.
    label->setGeometry(x, y, width > 0 ? width : label->width(), height > 0 ? height : label->height());
    return label;
}

QLabel* AddWrapped(QWidget* parent, const QString& text, int x, int y, int width)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height is whatever the wrapped text needs at this width.
    label->setGeometry(x, y, width, label->heightForWidth(width));
    return label;
}

void MakeBold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Bold text is wider, so the label is fitted again.
    label->adjustSize();
}

int AddSignatureLine(QWidget* parent, const QString& caption, int x, int y, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(x, y, width, 2);
    QLabel* under = AddLabel(parent, caption, x, y + 4);
    // Returns the caption's bottom, not the line's.
    return under->geometry().bottom();
}

void PlaceWithCaption(QWidget* field, const QString& caption, int x, int y, int labelWidth, int width, int height)
{
    // With a caption and a labelWidth of 0 or less, the field starts 6 pixels after the caption: a
    // caption 80 wide at x 12 puts the field at 98. Without a caption, labelWidth is the only
    // offset.
    int fieldX = x + labelWidth;
    if (!caption.isEmpty()) {
        QLabel* label = AddLabel(field->parentWidget(), caption, x, y + 3);
        // The buddy lets the caption's shortcut move the focus into the field.
        label->setBuddy(field);
        if (labelWidth <= 0)
            fieldX = x + label->width() + 6;
    }
    field->setGeometry(fieldX, y, width, height);
}

FeinSsnOptions AddFeinSsnOptions(EntryPage& page, QPoint at, std::function<void(bool fein, bool ssn)> write)
{
    QWidget* parent = page.content();
    FeinSsnOptions options;
    options.fein = new QRadioButton(QStringLiteral("Mark if           FEIN"), parent);
    options.fein->setObjectName(QStringLiteral("chkFEIN"));
    options.ssn = new QRadioButton(QStringLiteral("Mark if           SSN"), parent);
    options.ssn->setObjectName(QStringLiteral("chkSSN"));
    FieldRules rules;
    rules.grayWhenLeft = true;
    // Reads both options when called, so write always gets the pair's current states.
    const auto writeBoth = [options, write = std::move(write)] {
        write(options.fein->isChecked(), options.ssn->isChecked());
    };
    for (QRadioButton* r : {options.fein, options.ssn}) {
        r->adjustSize();
        r->move(at);
        // The second option goes 22 pixels under the first.
        at.ry() += 22;
        page.addField(r, rules);
        page.bindCheck(r, [writeBoth](bool) { writeBoth(); });
        QObject::connect(r, &QRadioButton::clicked, &page, [&page, writeBoth] {
            writeBoth();
            page.document().MarkChanged();
        });
    }
    return options;
}

void SetOptionPair(QRadioButton* first, bool firstChecked, QRadioButton* second, bool secondChecked)
{
    // An auto-exclusive radio button cannot be unchecked by setChecked(false) while it is the
    // checked one, so exclusion is lifted while both are set and restored afterwards.
    for (QRadioButton* option : {first, second})
        option->setAutoExclusive(false);
    first->setChecked(firstChecked);
    second->setChecked(secondChecked);
    for (QRadioButton* option : {first, second})
        option->setAutoExclusive(true);
}

} // namespace korva

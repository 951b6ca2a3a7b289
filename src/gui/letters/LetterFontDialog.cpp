/*
 * Lets the user pick face, size, styles and colour for letter text, shows a live sample, and hands
 * the resulting QTextCharFormat to a callback on Accept. open() loads the widgets from a
 * selection's format and stores that callback. Every widget change reruns updateSample, which
 * builds its font from chosenFormat, so the sample matches what Accept applies. The size list and
 * the size box mirror each other: picking a list entry writes its text into the box, and typing an
 * exact entry selects it in the list. m_colour holds the chosen colour; it is invalid until
 * chooseColour succeeds, and open() resets it.
 */
#include "gui/letters/LetterFontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace korva {

namespace {

// An invalid colour, meaning none chosen, is painted black.
void paintSwatch(QPushButton* swatch, const QColor& colour)
{
    swatch->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(colour.isValid() ? colour.name() : QStringLiteral("black")));
}

} // namespace

LetterFontDialog::LetterFontDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFont"));
    setWindowTitle(QStringLiteral("Font"));

    auto* faceLabel = new QLabel(QStringLiteral("Font Face"), this);
    m_faces = new QListWidget(this);
    m_faces->setObjectName(QStringLiteral("lstFontFace"));
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    m_faces->addItems(families);
    faceLabel->setBuddy(m_faces);

    auto* sizeLabel = new QLabel(QStringLiteral("Size"), this);
    m_sizeBox = new QLineEdit(this);
    m_sizeBox->setObjectName(QStringLiteral("txtSize"));
    sizeLabel->setBuddy(m_sizeBox);
    m_sizes = new QListWidget(this);
    m_sizes->setObjectName(QStringLiteral("lstSize"));
    m_sizes->setAccessibleName(tr("Sizes"));
    // The list offers whole sizes from 5 to 72 only; other sizes can still be typed into the box,
    // and chosenFormat accepts 1 to 1638.
    for (int s = 5; s <= 72; ++s)
        m_sizes->addItem(QString::number(s));

    auto* appearance = new QGroupBox(QStringLiteral("Appearance"), this);
    auto* checks = new QVBoxLayout(appearance);
    m_bold = new QCheckBox(QStringLiteral("Bold"), appearance);
    m_italic = new QCheckBox(QStringLiteral("Italic"), appearance);
    m_underline = new QCheckBox(QStringLiteral("Underline"), appearance);
    m_strike = new QCheckBox(QStringLiteral("Strikethru"), appearance);
    for (QCheckBox* c : {m_bold, m_italic, m_underline, m_strike}) {
        checks->addWidget(c);
        connect(c, &QCheckBox::toggled, this, &LetterFontDialog::updateSample);
    }

    auto* colour = new QGroupBox(QStringLiteral("Color"), this);
    auto* colourRow = new QHBoxLayout(colour);
    m_swatch = new QPushButton(colour);
    m_swatch->setObjectName(QStringLiteral("cmdColor"));
    m_swatch->setAccessibleName(tr("Text colour"));
    m_swatch->setFixedSize(48, 24);
    paintSwatch(m_swatch, m_colour);
    colourRow->addWidget(m_swatch);
    connect(m_swatch, &QPushButton::clicked, this, &LetterFontDialog::chooseColour);

    m_sample = new QLabel(QStringLiteral("Sample Text"), this);
    m_sample->setObjectName(QStringLiteral("lblSample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(200, 60);
    m_sample->setFrameShape(QFrame::StyledPanel);

    auto* accept = new QPushButton(QStringLiteral("Accept"), this);
    accept->setObjectName(QStringLiteral("cmdAccept"));
    accept->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // The callback runs before the dialog closes, so it reads the widgets as the user left them;
    // with no callback set, Accept just closes.
    connect(accept, &QPushButton::clicked, this, [this] {
        if (m_accepted)
            m_accepted(chosenFormat());
        QDialog::accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(faceLabel, 0, 0);
    grid->addWidget(m_faces, 1, 0, 3, 1);
    grid->addWidget(sizeLabel, 0, 1);
    grid->addWidget(m_sizeBox, 1, 1);
    grid->addWidget(m_sizes, 2, 1, 2, 1);
    grid->addWidget(appearance, 1, 2, 2, 1);
    grid->addWidget(colour, 3, 2);
    grid->addWidget(m_sample, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 3);

    connect(m_faces, &QListWidget::currentRowChanged, this, &LetterFontDialog::updateSample);
    // Empty text comes when the list loses its current item, and the box is then left as it is;
    // the inequality check skips a setText that would change nothing.
    connect(m_sizes, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && m_sizeBox->text() != text)
            m_sizeBox->setText(text);
    });
    // textEdited fires only for typing, not for setText, so the list handler writing the box does
    // not lead back here.
    connect(m_sizeBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing a size selects its entry of the list when there is one.
        const QList<QListWidgetItem*> found = m_sizes->findItems(text.trimmed(), Qt::MatchExactly);
        if (!found.isEmpty())
            m_sizes->setCurrentItem(found.first());
        updateSample();
    });
    connect(m_sizeBox, &QLineEdit::textChanged, this, &LetterFontDialog::updateSample);
}

void LetterFontDialog::open(const QTextCharFormat& selection, std::function<void(const QTextCharFormat&)> accepted)
{
    m_accepted = std::move(accepted);
    // The selection's colour is not read, so Accept applies the default colour unless a new one is
    // chosen after each open.
    m_colour = QColor();
    paintSwatch(m_swatch, m_colour);
    const QStringList families = selection.fontFamilies().toStringList();
    const QList<QListWidgetItem*> face =
        m_faces->findItems(families.isEmpty() ? QString() : families.first(), Qt::MatchExactly);
    m_faces->setCurrentItem(face.isEmpty() ? nullptr : face.first());
    // Sizes are floored to match the whole-number list, e.g. 10.5 shows as 10; a format without a
    // point size gives 0, which leaves the box empty.
    const int whole = int(std::floor(selection.fontPointSize()));
    const QList<QListWidgetItem*> size = m_sizes->findItems(QString::number(whole), Qt::MatchExactly);
    m_sizes->setCurrentItem(size.isEmpty() ? nullptr : size.first());
    m_sizeBox->setText(whole > 0 ? QString::number(whole) : QString());
    // Any weight from Bold upward counts as bold, e.g. 900.
    m_bold->setChecked(selection.fontWeight() >= QFont::Bold);
    m_italic->setChecked(selection.fontItalic());
    m_underline->setChecked(selection.fontUnderline());
    m_strike->setChecked(selection.fontStrikeOut());
    updateSample();
    show();
    raise();
}

QTextCharFormat LetterFontDialog::chosenFormat() const
{
    QTextCharFormat f;
    if (QListWidgetItem* face = m_faces->currentItem())
        f.setFontFamilies({face->text()});
    bool ok = false;
    // The C locale makes "10.5" parse the same whatever the user's locale; unparsable or
    // out-of-range text sets no size.
    const double size = QLocale::c().toDouble(m_sizeBox->text().trimmed(), &ok);
    if (ok && size >= 1 && size <= 1638)
        f.setFontPointSize(size);
    // Unchecked styles are written too, so applying the format clears them from the selection.
    f.setFontWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(m_italic->isChecked());
    f.setFontUnderline(m_underline->isChecked());
    f.setFontStrikeOut(m_strike->isChecked());
    if (m_colour.isValid())
        f.setForeground(m_colour);
    else
        f.setForeground(QBrush()); // the default text colour
    return f;
}

void LetterFontDialog::updateSample()
{
    const QTextCharFormat f = chosenFormat();
    QFont font = m_sample->font();
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        font.setFamilies(families);
    // The sample is capped at 72 points so a typed size such as 200 does not swell the label.
    if (f.fontPointSize() > 0)
        font.setPointSizeF(std::min(f.fontPointSize(), 72.0));
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strike->isChecked());
    m_sample->setFont(font);
    QPalette p = m_sample->palette();
    // With no colour chosen, the sample falls back to the dialog's own text colour.
    p.setColor(QPalette::WindowText, m_colour.isValid() ? m_colour : palette().color(QPalette::WindowText));
    m_sample->setPalette(p);
}

void LetterFontDialog::chooseColour()
{
    // An injected chooser replaces QColorDialog; the native dialog starts at black when none was
    // chosen, and an invalid result keeps the current colour.
    const QColor chosen = m_chooseColour ? m_chooseColour(m_colour)
                                         : QColorDialog::getColor(m_colour.isValid() ? m_colour : Qt::black, this);
    if (!chosen.isValid())
        return;
    m_colour = chosen;
    paintSwatch(m_swatch, m_colour);
    updateSample();
}

} // namespace korva

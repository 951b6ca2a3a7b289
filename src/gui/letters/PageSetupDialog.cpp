/*
 * Shows the letter's four margins in text boxes and hands them to a callback only when every box
 * holds a valid number. The constructor builds one label and one box per margin, in left, right,
 * top and bottom order. The Names and Captions tables, m_boxes and the values arrays in open and
 * ok all share that order by index. open stores the callback, fills the boxes through marginText
 * and shows the dialog. OK runs ok, which parses each box in turn, stops at the first bad one, and
 * only after all four pass calls the callback and then accepts.
 */
#include "gui/letters/PageSetupDialog.h"

#include "core/platform/Prompter.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace korva {

namespace {
// Indexed like m_boxes. The lower-case names go into the error message; the captions go on the
// labels and into the boxes' object names, such as txtMarginLeft.
const char* const Names[] = {"left", "right", "top", "bottom"};
const char* const Captions[] = {"Left", "Right", "Top", "Bottom"};
} // namespace

PageSetupDialog::PageSetupDialog(Prompter& prompter, QWidget* parent) : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmPageSetup"));
    setWindowTitle(QStringLiteral("Page Setup"));
    auto* group = new QGroupBox(QStringLiteral("Margins"), this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QLatin1String(Captions[i]), group);
        m_boxes[i] = new QLineEdit(group);
        m_boxes[i]->setObjectName(QStringLiteral("txtMargin") + QLatin1String(Captions[i]));
        label->setBuddy(m_boxes[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(m_boxes[i], i, 1);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* okButton = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is what Enter in a margin box triggers, so Enter also goes through
    // the check in ok.
    okButton->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // OK goes to ok so that the numbers are checked before accept. Cancel rejects at once and
    // never calls the callback.
    connect(okButton, &QPushButton::clicked, this, &PageSetupDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

QString PageSetupDialog::marginText(float inches)
{
    // The C locale with 'g' and 7 significant digits always shows a dot for the decimal point and
    // no trailing zeros, whatever the user's locale. For example, 1.0f gives "1" and 0.75f gives
    // "0.75". ok parses with the same locale, so the text reads back.
    return QLocale::c().toString(double(inches), 'g', 7);
}

void PageSetupDialog::open(const LetterMargins& margins, std::function<void(const LetterMargins&)> accepted)
{
    // Replaces any callback from an earlier open, so only the latest caller hears of OK.
    m_accepted = std::move(accepted);
    const float values[] = {margins.left, margins.right, margins.top, margins.bottom};
    for (int i = 0; i < 4; ++i)
        m_boxes[i]->setText(marginText(values[i]));
    m_boxes[0]->setFocus();
    // raise after show brings a dialog that is already open to the front, now holding the new
    // values.
    show();
    raise();
}

void PageSetupDialog::ok()
{
    float values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool valid = false;
        // Trimmed, so spaces around the number are accepted.
        const double v = QLocale::c().toDouble(m_boxes[i]->text().trimmed(), &valid);
        // The test is made on the value as a float, which is what gets stored. Negative numbers
        // are refused, while zero passes.
        if (!valid || !std::isfinite(float(v)) || v < 0) {
            m_prompter.tell(
                QStringLiteral("Please enter a valid number for the %1 margin.").arg(QLatin1String(Names[i])));
            // The first bad box gets the focus with its text selected, so typing replaces it.
            // Boxes after it are not checked, and the dialog stays open.
            m_boxes[i]->setFocus();
            m_boxes[i]->selectAll();
            return;
        }
        values[i] = float(v);
    }
    // The callback runs before accept, so the receiver has the margins before the dialog closes.
    // With no callback, OK still closes the dialog.
    if (m_accepted)
        m_accepted(LetterMargins{values[0], values[1], values[2], values[3]});
    accept();
}

} // namespace korva

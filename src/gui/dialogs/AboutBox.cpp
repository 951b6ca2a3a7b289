/*
 * Builds the application-modal About dialog once, from fixed texts, the application icon and the
 * version line, and fixes its size to what the content needs. showAbout only centres, shows and
 * focuses the box that was already built, so it can be opened any number of times. The System Info
 * button hands off to the help links given at construction; only a reference is kept, so that
 * object must outlive the dialog.
 */
#include "gui/dialogs/AboutBox.h"

#include "core/platform/ProgramVersion.h"
#include "core/platform/Prompter.h"
#include "gui/dialogs/HelpLinks.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace korva {

// Fixed texts shown as they stand; the contact lines are later joined with newlines into a single
// label.
const QString AboutBox::Company = QStringLiteral("Brindlewood, Inc.");
const QStringList AboutBox::ContactLines = {
    QStringLiteral("1420 K Street NW, Suite 610"),
    QStringLiteral("Washington, DC 20005"),
    QStringLiteral("Telephone (202) 555-0147"),
    QStringLiteral("E-mail support@brindlewood.example"),
};
const QString AboutBox::LegalNotice = QStringLiteral(
    "Warning: this program is protected by copyright law. Copyright (C) 2018 Brindlewood, Inc. All rights "
    "reserved. Unauthorized copying or distribution of this program, or of any part of it, may result in civil "
    "and criminal penalties. The forms this program prints are substitutes for the District of Columbia's "
    "official forms; the preparer remains responsible for the return as filed.");

AboutBox::AboutBox(HelpLinks& help, QWidget* parent) : QDialog(parent), m_help(help)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + ProgramTitle);
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picAppIcon"));
    QIcon icon = QApplication::windowIcon();
    // With no application icon set, the style's computer icon is used instead.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    picture->setPixmap(icon.pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    top->addWidget(picture);

    auto* texts = new QVBoxLayout;
    top->addLayout(texts, 1);
    // Every text line becomes a named, mouse-selectable label stacked in the right-hand column;
    // the names let the box be searched for its children, as showAbout does for cmdOK.
    const auto label = [this, texts](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addWidget(l);
        return l;
    };
    QLabel* title = label(ProgramTitle, "lblTitle");
    QFont big = title->font();
    // 1.4 times the default size, so 9 points become 12.6.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    label(versionLine(), "lblVersion");
    texts->addSpacing(8);
    label(Company, "lblCompany");
    label(ContactLines.join(QLatin1Char('\n')), "lblContact");

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);
    auto* notice = new QLabel(LegalNotice, this);
    notice->setObjectName(QStringLiteral("lblDisclaimer"));
    notice->setWordWrap(true);
    layout->addWidget(notice);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true); // Escape closes the box as well: QDialog's reject()
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    auto* info = new QPushButton(QStringLiteral("&System Info..."), this);
    info->setObjectName(QStringLiteral("cmdSysInfo"));
    // Not auto-default, so Enter keeps going to OK even while this button has focus.
    info->setAutoDefault(false);
    connect(info, &QPushButton::clicked, this, [this] { m_help.startSystemInformation(); });
    buttons->addWidget(info);

    // adjustSize lays out the content at no less than 460 pixels wide, and the resulting size hint
    // becomes the fixed size, so the box cannot be resized.
    setMinimumWidth(460);
    adjustSize();
    setFixedSize(sizeHint());
}

void AboutBox::showAbout()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Uses the current fixed size to centre on the primary screen's free area; without a
        // screen the box keeps its position.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    // Focus goes to OK on every showing, found by its object name.
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("cmdOK")))
        ok->setFocus();
}

} // namespace korva

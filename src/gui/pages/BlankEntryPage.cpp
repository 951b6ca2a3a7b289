/*
 * Gives an otherwise empty entry page a bold title at one and a half times the default size, 16
 * pixels in from its content's top left.
 */
#include "gui/pages/BlankEntryPage.h"

#include <QLabel>

namespace korva {

BlankEntryPage::BlankEntryPage(ReturnDocument& doc, const QString& tag, const QString& title, const QSize& contentTwips,
                               QWidget* parent)
    : EntryPage(doc, tag, contentTwips, parent)
{
    auto* heading = new QLabel(title, content());
    heading->setObjectName(QStringLiteral("lblTitle"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    heading->setFont(font);
    heading->move(16, 16);
    heading->adjustSize();
}

} // namespace korva

#pragma once

#include "gui/pages/EntryPage.h"

namespace korva {

// An entry page whose fields come with their own part of the program: the page exists, scrolls and
// watches its keys, and shows its title.
class BlankEntryPage : public EntryPage
{
    Q_OBJECT
public:
    BlankEntryPage(ReturnDocument& doc, const QString& tag, const QString& title, const QSize& contentTwips,
                   QWidget* parent = nullptr);
};

} // namespace korva

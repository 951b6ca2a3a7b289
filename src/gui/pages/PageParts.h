#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QLabel;
class QRadioButton;
class QWidget;

namespace korva {

class EntryPage;

// The pieces the entry pages lay their surfaces out with, in pixels of the content surface.

// A label of its text's size at (x, y); a width or height above 0 sets that side instead.
QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, int width = -1, int height = -1);
// A label that wraps its text in the given width, as tall as the text needs.
QLabel* AddWrapped(QWidget* parent, const QString& text, int x, int y, int width);
// Sets the label's text in bold and fits the label to it.
void MakeBold(QLabel* label);
// A signature line with its caption under it; returns the bottom.
int AddSignatureLine(QWidget* parent, const QString& caption, int x, int y, int width);
// Places a field on one line with the caption before it, which names the field: the caption at
// (x, y + 3), the field labelWidth further on (just after the caption when labelWidth is 0), of the
// given width and height. An empty caption leaves the label out.
void PlaceWithCaption(QWidget* field, const QString& caption, int x, int y, int labelWidth, int width, int height);

// The options that say whether the taxpayer identification number is an FEIN or an SSN (chkFEIN,
// chkSSN), one under the other from `at`, under the page's entry rules and gray again when left.
// write puts both states into the record; a click on the option already chosen changes nothing
// and still marks the return changed.
struct FeinSsnOptions
{
    QRadioButton* fein;
    QRadioButton* ssn;
};
FeinSsnOptions AddFeinSsnOptions(EntryPage& page, QPoint at, std::function<void(bool fein, bool ssn)> write);

// Shows a pair of options as the record has them; neither may be chosen, so the pair's exclusion
// is let go while they are set.
void SetOptionPair(QRadioButton* first, bool firstChecked, QRadioButton* second, bool secondChecked);

} // namespace korva

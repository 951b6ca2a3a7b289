#pragma once

#include "core/letters/LetterTemplate.h"
#include "core/letters/LetterUnits.h"

#include <QList>

class QTextDocument;

namespace korva {

class PrintSurface;
class Prompter;
struct MergeSources;

// A letter's margins in twips: inches times 1440, rounded to the nearest twip.
struct TwipMargins
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const TwipMargins&) const = default;
};
TwipMargins twipsOf(const LetterMargins& margins);

// The paper a letter is laid out on, in twips: US Letter unless a printer says otherwise.
struct PaperSize
{
    int width = 12240;
    int height = 15840;
};

// The line width: paper width less both margins (12,240 - 1,440 - 1,440 = 9,360 twips with 1-inch
// margins on US Letter). Margins below 0 count as 0, and the width never falls below half an inch,
// so that margins larger than the paper still leave a line to write on.
int lineWidthTwips(const TwipMargins& margins, const PaperSize& paper = {});
// The height of a page's text: paper height less top and bottom margins, at least half an inch.
int pageTextHeightTwips(const TwipMargins& margins, const PaperSize& paper = {});

// Sets a letter's document up to be laid out as it prints: lines wrapped at the line width, no
// margin of the document's own, glyph widths independent of the screen's hinting, and fonts sized
// at 96 units to the inch whatever the screen.
void setLetterLayout(QTextDocument& doc, int lineWidthTwips);

// One page of a laid-out letter: the first character on it and its lines' vertical span in
// document units.
struct LetterPage
{
    int firstCharacter = 0;
    double top = 0;
    double bottom = 0;
};
// Splits the laid-out document into pages of the given height (document units): a page takes
// lines while they fit, and always at least one, so that every page after the first starts with
// the line that did not fit on the one before. An empty document is one page.
QList<LetterPage> paginateLetter(QTextDocument& doc, double pageHeightUnits);

// Prints the whole document onto the surface, starting on its current sheet: a blank starts the
// sheet, the text stands in the rectangle of the margins measured from the sheet's edges whatever
// the printer's unprintable offsets, and every further page begins on a new sheet at the top
// margin. The caller ends the last sheet. The document must have been set up by setLetterLayout.
void printLetterContent(PrintSurface& surface, QTextDocument& doc, const TwipMargins& margins);

// The print job's letter step: the stored letter of the type with its merge fields resolved,
// printed with its own margins. The stored letter is not changed. An error of the printer is told
// under "Print Error"; returns whether the letter was printed whole.
bool PrintLetter(PrintSurface& surface, const Letters& letters, LetterType type, const MergeSources& sources,
                 Prompter& prompter);

} // namespace korva

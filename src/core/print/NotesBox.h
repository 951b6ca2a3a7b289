#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace korva {

// The text box of the general notes page. Its width and font decide how the notes wrap: on the
// screen, and on paper, where the notes page prints the lines as the box shows them.
struct NotesBox
{
    static constexpr int WidthPixels = 600; // inner width at 96 dots per inch
    static constexpr double FontPointSize = 10;
    static QFont font(); // "Arial" (Liberation Sans) at FontPointSize

    // The lines the box shows for a notes text: each paragraph (the text between CR LF pairs)
    // wrapped at word boundaries to the box's width (a word wider than the box breaks anywhere); an
    // empty paragraph is an empty line, so a text ending in CR LF ends in the empty line the box
    // shows there. Lines keep their text, the blanks they break at included, without the CR LF.
    static QStringList visualLines(const QString& notes);
    // How wide a text stands in the box, in pixels at 96 dots per inch.
    static double widthPixels(const QString& text);
};

} // namespace korva

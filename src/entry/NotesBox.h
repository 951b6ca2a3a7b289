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
    // wrapped at word boundaries to the box's width; an empty paragraph is an empty line.
    static QStringList visualLines(const QString& notes);
};

} // namespace korva

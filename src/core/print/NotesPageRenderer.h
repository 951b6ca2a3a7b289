#pragma once

#include <QString>

namespace korva {

class PrintSurface;
class Prompter;
struct Return;

inline const QString NotesPageErrorSentence = QStringLiteral("The error occurred while printing general notes page.");

// The general preparation notes: the dates, the notes as the notes page's text box shows them,
// heading and footer on every sheet. Throws PrintError.
void RenderNotesPage(PrintSurface& s, const Return& ret);
bool PrintNotesPage(PrintSurface& s, const Return& ret, Prompter& prompter);

} // namespace korva

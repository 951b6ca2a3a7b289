#include "print/NotesPageRenderer.h"

#include "print/PrintError.h"
#include "print/PrintHelpers.h"

namespace korva {

// Being written in this session; replaced before it lands.
void RenderNotesPage(PrintSurface&, const Return&)
{
    throw PrintError(5, QStringLiteral("This page is not drawn yet"));
}

bool PrintNotesPage(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    return runRenderer(prompter, NotesPageErrorSentence, [&] { RenderNotesPage(s, ret); });
}

} // namespace korva

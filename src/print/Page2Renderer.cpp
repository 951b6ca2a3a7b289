#include "print/Page2Renderer.h"

#include "print/PrintError.h"
#include "print/PrintHelpers.h"

namespace korva {

// Being written in this session; replaced before it lands.
void RenderPage2(PrintSurface&, const Return&)
{
    throw PrintError(5, QStringLiteral("This page is not drawn yet"));
}

bool PrintPage2(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    return runRenderer(prompter, Page2ErrorSentence, [&] { RenderPage2(s, ret); });
}

} // namespace korva

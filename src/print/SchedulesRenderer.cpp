#include "print/SchedulesRenderer.h"

#include "print/PrintError.h"
#include "print/PrintHelpers.h"

namespace korva {

// Being written in this session; replaced before it lands.
void RenderSchedules(PrintSurface&, const Return&)
{
    throw PrintError(5, QStringLiteral("This page is not drawn yet"));
}

bool PrintSchedules(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    return runRenderer(prompter, SchedulesErrorSentence, [&] { RenderSchedules(s, ret); });
}

} // namespace korva

/*
 * Starts external programs detached from this process and hands addresses to the desktop's URL
 * handler, reporting success as a boolean.
 */
#include "core/platform/ProgramStarter.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace korva {

bool SystemProgramStarter::start(const QString& program, const QStringList& arguments)
{
    // An empty program name is refused before QProcess is reached.
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

bool SystemProgramStarter::openUrl(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace korva

#pragma once

#include <QString>
#include <QStringList>

class QUrl;

namespace korva {

// Starts programs outside this one: the help viewer, the updater, the system-information tool and
// the web browser. A program is always started with an argument list, never through a shell, and
// runs on by itself. Tests record what would have been started instead.
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;
    // Starts `program` (a name looked up along PATH, or a full path) with its arguments; false when
    // it could not be started.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
    // Opens an address in the user's default web browser; false when nothing could be started.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The desktop's own: QProcess::startDetached and the desktop's URL handler.
class SystemProgramStarter : public ProgramStarter
{
public:
    bool start(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;
};

} // namespace korva

#pragma once

#include "core/platform/ProgramStarter.h"

#include <QList>
#include <QSet>
#include <QUrl>

namespace korva::test {

// Starts nothing: records every program the code tried to start and "starts" only the programs it
// was told are installed (by name or full path). The browser opens when `browser` is set.
class RecordingStarter : public ProgramStarter
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        bool started;
    };

    bool start(const QString& program, const QStringList& arguments) override
    {
        const bool ok = installed.contains(program);
        calls.append({program, arguments, ok});
        return ok;
    }
    bool openUrl(const QUrl& url) override
    {
        urls.append(url);
        return browser;
    }

    QList<Call> started() const
    {
        QList<Call> out;
        for (const Call& c : calls) {
            if (c.started)
                out.append(c);
        }
        return out;
    }

    QSet<QString> installed;
    bool browser = false;
    QList<Call> calls;
    QList<QUrl> urls;
};

} // namespace korva::test

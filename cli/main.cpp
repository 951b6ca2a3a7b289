#include "CliCommands.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Qt's own diagnostics (no runtime directory when run as root or from cron, a painter that could not
// begin) say nothing to a preparer and would come before the companion's own messages: they are
// dropped unless KORVA_CLI_QT_MESSAGES=1 asks for them. A fatal one still ends the run with its text.
QtMessageHandler s_qtHandler = nullptr;

void keepQtQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const bool wanted = qEnvironmentVariableIntValue("KORVA_CLI_QT_MESSAGES") == 1;
    if (!wanted && type != QtFatalMsg)
        return;
    if (s_qtHandler)
        s_qtHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    s_qtHandler = qInstallMessageHandler(keepQtQuiet);
    // Printing lays out text, which needs the GUI side of Qt; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    korva::cli::installStopHandlers();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return korva::cli::run(app.arguments().mid(1), out, err);
}

/*
 * Starts the desktop program. It sets the application's name, version and icon, accepts at most
 * one file argument, and runs the start-up sequence. It then enters the Qt event loop.
 */
#include "core/platform/ProgramVersion.h"
#include "gui/app/StartUp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <cstdio>

// korva [FILE]: the desktop program, with a company file to open once it has started.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA 2018"));
    QApplication::setApplicationVersion(korva::versionText());
    QGuiApplication::setDesktopFileName(QStringLiteral(KORVA_APP_ID));
    // Uses the theme's icon when there is one, otherwise the one built into the resources.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("korva"), QIcon(QStringLiteral(":/korva/korva-48.png"))));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Completes, prints and bills the DC personal property tax return FP-31 for 2018."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A company file (.D18, or last year's .D17) to open after start-up."),
                                 QStringLiteral("[file]"));
    // process handles --help and --version itself and ends the program for them.
    parser.process(app);
    // With more than one file, the message and the help text go to stderr and the exit status is
    // 2.
    if (parser.positionalArguments().size() > 1) {
        fprintf(stderr, "korva: one company file at a time\n\n%s", qPrintable(parser.helpText()));
        return 2;
    }

    korva::Application::Options options;
    // With no argument, value(0) gives an empty string, so no file opens.
    options.openPath = parser.positionalArguments().value(0);
    korva::Application program(options);
    // A declined second copy ends with status 0 without entering the event loop.
    if (!program.start())
        return 0;
    return QApplication::exec();
}

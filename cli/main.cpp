#include "CliCommands.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Printing lays out text, which needs the GUI side of Qt; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return korva::cli::run(app.arguments().mid(1), out, err);
}

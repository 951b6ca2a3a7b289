#include "gui/app/StartUp.h"

#include <QApplication>

// The desktop program reads no command-line arguments.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA 2018"));
    korva::Application program;
    if (!program.start())
        return 0;
    return QApplication::exec();
}

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

// One QCoreApplication for the whole run, so that Qt's paths and the event loop work as in the program.
int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale::c());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

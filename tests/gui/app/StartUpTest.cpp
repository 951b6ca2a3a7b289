#include "gui/app/AppFixture.h"

#include "core/settings/FirstRunSetup.h"
#include "core/settings/Preferences.h"

#include <QLineEdit>
#include <QLockFile>
#include <QTabBar>

using namespace korva;
using namespace korva::test;

namespace {

class StartUpTest : public AppTest
{
};

TEST_F(StartUpTest, SplashStepsAndTheWindowAtTheEnd)
{
    QStringList steps;
    QList<int> progress;
    options.splashStep = [&](const QString& status, int value) {
        steps.append(status);
        progress.append(value);
    };
    start();
    EXPECT_EQ(steps,
              (QStringList{"Loading Extensions", "", "Loading Location", "", "Loading General Notes", "",
                           "Loading Page 2", "", "Loading Page 1", "", "P.S., Thanks for choosing Brindlewood, Inc!"}));
    EXPECT_EQ(progress, (QList<int>{25, 25, 25, 25, 50, 50, 75, 75, 100, 100, 100}));
    EXPECT_EQ(window->windowTitle(), "2018 DC Personal Property Tax Return");
    EXPECT_EQ(window->size(), QSize(640, 480));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->currentTab(), MainWindow::TabPage1);
    EXPECT_TRUE(prompter.messages().isEmpty());
    // No new-return reset ran: the record holds the new-return values, nothing is changed.
    EXPECT_TRUE(app->document().record() == Return());
    EXPECT_FALSE(app->document().state().Changed);
}

TEST_F(StartUpTest, AnotherCopyRunning)
{
    QLockFile other(options.lockPath);
    ASSERT_TRUE(other.tryLock(0));
    prompter.answer(Answer::No);
    app = std::make_unique<Application>(options);
    EXPECT_FALSE(app->start());
    EXPECT_EQ(app->mainWindow(), nullptr);
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].text, "A copy of this program is already running and can be selected from the "
                                           "taskbar.  Choose YES to start an additional copy.");
    EXPECT_EQ(prompter.messages()[0].title, ProgramTitle);
    prompter.answer(Answer::Yes);
    start();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(StartUpTest, FirstRunCarriesLastYearsProfileIntoTheDialogs)
{
    writeBytes(options.settingsPath, "[KORVA2017]\r\nPREPARER=Jane Roe\r\nBILLING RATE=80\r\n"
                                     "[2017DEFAULTDIRECTORIES]\r\nTHISYEAR=/clients/2017/\r\n");
    start();
    EXPECT_TRUE(QFile::exists(options.programDirectory + FirstRunMarkerName));
    EXPECT_EQ(app->preferences().profile.preparer, "Jane Roe");
    EXPECT_EQ(app->preferences().directories.lastYear, "/clients/2017/");
    EXPECT_EQ(app->preferences().directories.thisYear, options.programDirectory);
    auto* name = window->findChild<QLineEdit*>("txtSetup0");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Jane Roe");
}

TEST_F(StartUpTest, BrokenSettingsFileNeverStopsTheStart)
{
    writeBytes(options.settingsPath, QByteArray("\x00\xff[[[=\r\n=x\r\n[KORVA2018\r\nPREPARER", 37));
    start();
    EXPECT_TRUE(window->isVisible());
    options.settingsPath = dir.filePath("no/such/folder/KORVA.INI");
    options.lockPath = dir.filePath("other.lock");
    start();
    EXPECT_TRUE(window->isVisible());
}

} // namespace

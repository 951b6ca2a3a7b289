/*
 * Checks what happens when the application starts: the splash steps, the first window and its
 * untouched record, and the question asked when another copy holds the lock. It also covers
 * carrying settings over from an earlier year on a first run, surviving a damaged or unreachable
 * settings file, and opening a file named on the command line. Options set in the fixture before
 * start() decide the paths used, the splash callback and the file to open. Answers queued on the
 * fixture's prompter are used in order, and its recorded messages show what the user was asked.
 */
#include "gui/app/AppFixture.h"

#include "core/letters/LetterTemplate.h"
#include "core/platform/Prompter.h"
#include "core/settings/FirstRunSetup.h"
#include "core/settings/Preferences.h"
#include "gui/letters/LetterEditor.h"

#include <QLineEdit>
#include <QLockFile>
#include <QTabBar>

using namespace korva;
using namespace korva::test;

namespace {

// The fixture is used as it stands; unlike the other tests, each test here sets options before
// calling start() itself.
class StartUpTest : public AppTest
{
};

TEST_F(StartUpTest, SplashStepsAndTheWindowAtTheEnd)
{
    QStringList steps;
    QList<int> progress;
    // The callback records every status text with its progress value, so both the order and the
    // values can be compared.
    options.splashStep = [&](const QString& status, int value) {
        steps.append(status);
        progress.append(value);
    };
    start();
    EXPECT_EQ(steps,
              (QStringList{"Loading Extensions", "", "Loading Location", "", "Loading General Notes", "",
                           "Loading Page 2", "", "Loading Page 1", "", "P.S., Thanks for choosing Brindlewood, Inc!"}));
    // Each value repeats for the blank step that follows its status, and the last three all read
    // 100.
    EXPECT_EQ(progress, (QList<int>{25, 25, 25, 25, 50, 50, 75, 75, 100, 100, 100}));
    EXPECT_EQ(window->windowTitle(), "2018 DC Personal Property Tax Return");
    EXPECT_EQ(window->size(), QSize(640, 480));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->currentTab(), MainWindow::TabPage1);
    EXPECT_TRUE(prompter.messages().isEmpty());
    // No new-return reset ran: the record holds the new-return values and both default letters,
    // nothing is changed, and the letter editor waits hidden.
    Return expected;
    // A separate quiet prompter keeps messages from loading the letters out of the fixture's
    // prompter, which must stay empty.
    CollectingPrompter quiet;
    loadDefaultLetters(expected.letters, dir.filePath("program"), quiet);
    EXPECT_FALSE(expected.letters.PreparerLetter.isEmpty());
    // The whole record is compared with a fresh Return plus the two default letters loaded from
    // the program folder.
    EXPECT_TRUE(app->document().record() == expected);
    ASSERT_NE(app->letterEditor(), nullptr);
    EXPECT_FALSE(app->letterEditor()->isVisible());
    EXPECT_FALSE(app->document().state().Changed);
}

TEST_F(StartUpTest, AnotherCopyRunning)
{
    // Holding the lock at the options' lock path makes the application see another running copy.
    QLockFile other(options.lockPath);
    ASSERT_TRUE(other.tryLock(0));
    prompter.answer(Answer::No);
    // The application is built directly so that the false returned by start can be checked.
    app = std::make_unique<Application>(options);
    EXPECT_FALSE(app->start());
    EXPECT_EQ(app->mainWindow(), nullptr);
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].text, "A copy of this program is already running and can be selected from the "
                                           "taskbar.  Choose YES to start an additional copy.");
    EXPECT_EQ(prompter.messages()[0].title, ProgramTitle);
    // With Yes queued, starting again goes past the question and shows the window even though the
    // lock is still held.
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
    // The last-year folder comes from the old section, while this year's folder is set to the
    // program directory.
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
    // The settings path now lies in a folder that does not exist, and a separate lock path is used
    // for this second start.
    options.settingsPath = dir.filePath("no/such/folder/KORVA.INI");
    options.lockPath = dir.filePath("other.lock");
    start();
    EXPECT_TRUE(window->isVisible());
}

} // namespace

namespace {

// korva FILE: the file opens after the start-up as File > Open would open it, with its messages.
TEST_F(StartUpTest, AFileOnTheCommandLineOpensAfterStartUp)
{
    Return ret = filledReturn();
    const QString current = put("acme.D18", currentFile(ret));
    // The file is opened after the start-up finishes, and the title then names its full path as
    // unchanged.
    options.openPath = current;
    start();
    EXPECT_EQ(window->windowTitle(), "KORVA - 2018 using " + current + " (Unchanged)");
    EXPECT_EQ(app->document().record().frmPage1.txtName, ret.frmPage1.txtName);
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(StartUpTest, CommandLineFilesKeepTheirMessages)
{
    // A prior-year file asks its import question (answered Yes); a relative name is taken from
    // the current directory.
    writeBytes(dir.filePath("old.D17"), priorYearFile(filledReturn()));
    const QString here = QDir::currentPath();
    QDir::setCurrent(dir.path());
    options.openPath = "old.D17";
    prompter.answer(Answer::Yes);
    start();
    // The current directory is restored at once, so a failing check cannot leave it changed for
    // later tests.
    QDir::setCurrent(here);
    ASSERT_EQ(prompter.messages().size(), 1);
    // The stored import source is the absolute path, built from the relative name and the
    // directory that was current at start.
    EXPECT_EQ(app->document().state().ImportSourcePath, dir.filePath("old.D17"));
    // This confirms that the queued Yes was consumed by the import question.
    EXPECT_TRUE(prompter.allAnswersUsed());

    // A damaged file says so and leaves an empty return in a working window.
    prompter.clear();
    // The first application is destroyed before the second start.
    app.reset();
    options.openPath = put("bad.D18", "\"DC18v06.01.17\"\r\n0\r\n");
    start();
    ASSERT_EQ(prompter.messages().size(), 1);
    // The damaged file gives one message with this title, and the window stays enabled with an
    // empty record.
    EXPECT_EQ(prompter.messages()[0].title, "Incorrect or Corrupted File ");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(app->document().record().frmPage1.txtName.isEmpty());
}

TEST_F(StartUpTest, TheSingleInstanceQuestionComesBeforeTheFile)
{
    QLockFile other(options.lockPath);
    ASSERT_TRUE(other.tryLock(0));
    options.openPath = put("acme.D18", currentFile(filledReturn()));
    prompter.answer(Answer::No);
    app = std::make_unique<Application>(options);
    EXPECT_FALSE(app->start());
    // Only the single-instance question is asked; with No the start stops before the file is read.
    ASSERT_EQ(prompter.messages().size(), 1); // nothing about the file
    prompter.answer(Answer::Yes);
    start();
    // With Yes queued, the start goes on and opens the file, whose path becomes the current file
    // path.
    EXPECT_EQ(app->document().state().CurrentFilePath, options.openPath);
}

} // namespace

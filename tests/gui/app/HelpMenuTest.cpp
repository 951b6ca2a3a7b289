/*
 * Exercises the Help menu and the toolbar calculator in the started program. A RecordingStarter
 * stands in for starting programs and browsers, and the search path is two folders that stay empty
 * unless a test writes into them. With nothing installed, each entry must show its message and
 * leave the window, tab, title and typed return untouched. Other cases place a help file, an
 * updater or a browser and expect the matching start, with the window minimised for the updater
 * and the browser. The About box and the calculator are checked by their own widgets.
 */
#include "gui/app/AppFixture.h"

#include "RecordingStarter.h"
#include "core/platform/Prompter.h"
#include "gui/dialogs/AboutBox.h"
#include "gui/dialogs/CalculatorWindow.h"
#include "gui/dialogs/HelpLinks.h"
#include "gui/pages/Page1View.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace korva;
using namespace korva::test;

namespace {

// The program with nothing of the Help menu on the machine unless a test puts it there.
class HelpMenuTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Both folders start empty, so by default nothing can be found on the search path.
        for (const char* d : {"bin1", "bin2"})
            QDir().mkpath(dir.filePath(d));
        // The starter and search path are set before start(), because the Application takes its
        // options when it is built.
        options.starter = &starter;
        // The path lists bin1 before bin2, joined with a colon. A file only in bin2 must therefore
        // be found past an empty first folder.
        options.searchPath = [this] { return dir.filePath("bin1") + ":" + dir.filePath("bin2"); };
        start();
    }
    ReturnDocument& doc() const { return app->document(); }

    RecordingStarter starter;
};

TEST_F(HelpMenuTest, NothingToStartLeavesTheWindowAsItWas)
{
    auto* name = widget<QLineEdit>("txtName");
    name->setFocus();
    QTest::keyClicks(name, "Acme");
    window->showTab(MainWindow::TabNotes);
    const QString title = window->windowTitle();

    // Each entry must be enabled even with nothing to start. Each one triggered adds one message,
    // checked below in trigger order.
    for (const char* entry : {"mnuIndex", "mnuUpdates", "mnuHomePage"}) {
        ASSERT_TRUE(action(entry)->isEnabled()) << entry;
        action(entry)->trigger();
    }
    action("mnuAbout")->trigger();
    // The system-information button on the About box adds the fourth message.
    QTest::mouseClick(window->aboutBox()->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);

    const QString programDir = dir.filePath("program");
    EXPECT_EQ(prompter.texts(),
              (QStringList{"The help file DC.CHM was not found in " + programDir + " or in any directory of PATH.",
                           "Update.exe not found at " + programDir,
                           "No web browser could be started for " + HelpLinks::HomePage,
                           "System Information Is Unavailable At This Time"}));
    // None of the failures minimises the window, changes its title or tab, or drops the unsaved
    // typing.
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(window->currentTab(), MainWindow::TabNotes);
    EXPECT_TRUE(doc().state().Changed);
    EXPECT_EQ(doc().record().frmPage1.txtName, "Acme");
    EXPECT_TRUE(starter.started().isEmpty());
}

TEST_F(HelpMenuTest, HelpFileInTheSecondPathDirectoryOpensInTheViewer)
{
    // The help file exists only in the second search folder.
    writeBytes(dir.filePath("bin2/DC.CHM"), "ITSF");
    // installed lists what the starter reports as present on the machine.
    starter.installed = {"xdg-open"};
    action("mnuIndex")->trigger();
    ASSERT_EQ(starter.started().size(), 1);
    EXPECT_EQ(starter.started()[0].program, "xdg-open");
    EXPECT_EQ(starter.started()[0].arguments, QStringList{dir.filePath("bin2/DC.CHM")});
    EXPECT_TRUE(prompter.messages().isEmpty());

    // Found, but no viewer on the machine.
    starter.installed.clear();
    action("mnuIndex")->trigger();
    // The file is found, but with no viewer listed only the viewer's message appears, and the
    // window stays as it was.
    EXPECT_EQ(prompter.texts(), QStringList{"HH.exe not found!"});
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(HelpMenuTest, TheUpdaterAndTheBrowserTakeTheScreen)
{
    // The updater is looked for in the program folder.
    starter.installed = {dir.filePath("program/Update.exe")};
    action("mnuUpdates")->trigger();
    EXPECT_TRUE(window->isMinimized());
    // The window is restored first, so the next minimised state can only come from the browser.
    window->showNormal();
    // browser = true lets the starter open a URL, and urls records the one it opened.
    starter.browser = true;
    action("mnuHomePage")->trigger();
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(starter.urls, QList<QUrl>{QUrl(HelpLinks::HomePage)});
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(HelpMenuTest, AboutBoxFromTheHelpMenu)
{
    action("mnuAbout")->trigger();
    ASSERT_TRUE(window->aboutBox()->isVisible());
    // Only the prefix of the version label is fixed.
    EXPECT_TRUE(window->aboutBox()->findChild<QLabel*>("lblVersion")->text().startsWith("Version "));
    QTest::mouseClick(window->aboutBox()->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(window->aboutBox()->isVisible());
}

TEST_F(HelpMenuTest, CalculatorFromTheToolbar)
{
    QAction* calc = action("tbCalculator");
    ASSERT_TRUE(calc->isEnabled());
    calc->trigger();
    CalculatorWindow* calculator = window->calculator();
    ASSERT_TRUE(calculator->isVisible());
    // A new calculator shows "0.".
    EXPECT_EQ(calculator->display(), "0.");
    // Keys typed into the calculator stay there: the return is not touched.
    // The offscreen platform leaves a dialog's activation to the test.
    QApplication::setActiveWindow(calculator);
    // The "=" button holds the focus, so the typed keys reach the calculator. Then 12 + 7 shows
    // 19, and the return stays unchanged.
    ASSERT_EQ(QApplication::focusWidget(), calculator->button("="));
    QTest::keyClicks(QApplication::focusWidget(), "12+7=");
    EXPECT_EQ(calculator->display(), "19");
    EXPECT_FALSE(doc().state().Changed);
}

} // namespace

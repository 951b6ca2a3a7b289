/*
 * Runs the started program through the Extensions tab. Page 1's name and city are typed, Command1
 * copies them onto the extension, and an amount is typed into the extension grid and saved before
 * its edit ends. A new return then clears the grid, and reopening the file brings the amount, its
 * balance and the name back. The fixture's file chooser and prompter are scripted before each
 * action that asks.
 */
#include "gui/app/AppFixture.h"

#include "gui/pages/ExtensionView.h"
#include "gui/widgets/Grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

using namespace korva;
using namespace korva::test;

namespace {

class ExtensionFlowTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        start();
    }
    ReturnDocument& doc() const { return app->document(); }
    // Clicks at the centre of the tab's rectangle, so the tab changes as it would from a user's
    // click.
    void clickTab(int tab)
    {
        QTabBar* tabs = window->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
};

TEST_F(ExtensionFlowTest, TheExtensionsTabCopiesPage1AndKeepsItsBalanceThroughSaveAndOpen)
{
    auto* name = widget<QLineEdit>("txtName");
    name->setFocus();
    QTest::keyClicks(name, "Acme Tools");
    auto* city = widget<QLineEdit>("txtBusinessCity");
    city->setFocus();
    QTest::keyClicks(city, "Washington");

    clickTab(MainWindow::TabExtension);
    auto* page = qobject_cast<ExtensionView*>(window->page(MainWindow::TabExtension));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    QTest::mouseClick(page->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(page->findChild<QLineEdit*>("txtName")->text(), "Acme Tools");
    EXPECT_EQ(page->findChild<QLineEdit*>("txtBusinessCity")->text(), "Washington");

    Grid* grid = page->grid();
    // The click starts an editor in the cell. The keys then go to whatever widget has focus, which
    // is that editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 2)).center());
    for (const QChar c : QStringLiteral("1000000"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    // Saved while the amount is still being typed: it goes into the file, and its balance with it.
    const QString path = dir.filePath("extension.D18");
    // The next file dialog returns this path.
    files.choose(path);
    action("mnuSaveAs")->trigger();
    ASSERT_FALSE(doc().state().Changed);
    // The save commits the typed 1,000,000, and the balance cell then shows 34,000.
    EXPECT_EQ(grid->text(3, 3), "34,000");

    // Queues No for the question that New may ask.
    prompter.answer(Answer::No);
    action("mnuNew")->trigger();
    EXPECT_EQ(grid->text(3, 1), "");
    EXPECT_EQ(grid->text(3, 3), "");
    files.choose(path);
    action("mnuOpen")->trigger();
    // Reopening restores both the amount and the balance computed from it.
    EXPECT_EQ(grid->text(3, 1), "1,000,000");
    EXPECT_EQ(grid->text(3, 3), "34,000");
    EXPECT_EQ(doc().record().frmExtension.txtName, "Acme Tools");
    // Opening a file leaves the return marked unchanged.
    EXPECT_FALSE(doc().state().Changed);
}

} // namespace

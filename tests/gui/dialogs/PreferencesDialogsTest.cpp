/*
 * Drives the preparer-information and default-directories dialogs with real key clicks, mouse
 * clicks, clipboard pastes and accessibility calls, then checks both the widgets and what lands in
 * the settings file. Each fixture builds its Settings over a KORVA.INI in a fresh temporary
 * directory, so stored values never carry from one test to the next. The preparer tests share a
 * PreparerProfile that the dialog edits in place, while the directory tests load a
 * DefaultDirectories from settings before the dialog is built. open() has to run before field() or
 * child() is used, because both search the live dialog. The last test drives the folder browser on
 * its own, with a scripted prompter that records error text instead of showing it.
 */
#include "core/settings/PreparerProfile.h"
#include "core/settings/Settings.h"
#include "gui/dialogs/DefaultDirectoriesDialog.h"
#include "gui/dialogs/PreparerInfoDialog.h"

#include "ScriptedPrompter.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace korva {
namespace {

// Searches every descendant of window for an object of type T with this name. A missing widget is
// reported by name as a non-fatal failure and null is returned. T defaults to QLineEdit because
// most fields the tests touch are line edits.
template <class T = QLineEdit> T* child(const QWidget& window, const char* name)
{
    T* w = window.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        ADD_FAILURE() << "no widget " << name;
    return w;
}

// Focus changes and key clicks only reach their target once the window is active, so the test
// waits for activation. A timeout is recorded without stopping the test.
void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        ADD_FAILURE() << "window not active";
}

// Replaces a field's text by typing, as the preparer would.
void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    // Selecting everything after focusing makes the typed text replace the whole field instead of
    // being inserted at the cursor. Focusing first also runs any focus-in handling, such as the
    // hourly rate dropping its currency format.
    field->selectAll();
    QTest::keyClicks(field, text);
}

class PreparerInfoDialogTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Members are built in declaration order, so dir already exists when its path is used for the
    // settings file.
    Settings settings{dir.filePath(QStringLiteral("KORVA.INI"))};
    PreparerProfile profile;
    // Held by pointer so that open() can build a fresh dialog on each loop pass, destroying the
    // previous one.
    std::unique_ptr<PreparerInfoDialog> dialog;

    void store(const char* key, const QString& value)
    {
        settings.WriteSetting(section::Profile, QString::fromLatin1(key), value);
    }
    QString stored(const char* key) const { return settings.ReadSetting(section::Profile, QString::fromLatin1(key)); }
    QLineEdit* field(const char* name) const { return child(*dialog, name); }
    void open()
    {
        // The dialog reads the current settings and edits the fixture's profile directly, so tests
        // can inspect profile fields while the dialog is open.
        dialog = std::make_unique<PreparerInfoDialog>(settings, profile);
        dialog->showFromSettings();
        showActive(*dialog);
    }
};

TEST_F(PreparerInfoDialogTest, EmptyPtinTakesTheStoredIdentificationAndSaveStoresIt)
{
    struct Case
    {
        const char* ptin;
        const char* fein;
        const char* ssn;
        const char* shown;
    };
    // An empty PTIN falls back to the FEIN first and then to the SSN, with the dashes dropped. For
    // example, FEIN "12-3456789" shows as "123456789" even when an SSN is also stored, and a
    // non-empty PTIN is shown as it is.
    const Case cases[] = {
        {"", "12-3456789", "", "123456789"},
        {"", "", "987-65-4321", "987654321"},
        {"", "12-3456789", "987-65-4321", "123456789"},
        {"P01234567", "12-3456789", "", "P01234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        store("PTIN", QString::fromLatin1(c.ptin));
        store("FEIN", QString::fromLatin1(c.fein));
        store("SSN", QString::fromLatin1(c.ssn));
        // The profile is reset so that each case starts without the PTIN the previous case left in
        // it.
        profile = PreparerProfile();
        open();

        EXPECT_EQ(field("txtPreparerPTIN")->text(), c.shown);
        EXPECT_EQ(profile.ptin, c.shown);
        // Save hides the dialog and writes the shown value to the PTIN key, so a value taken from
        // the FEIN or SSN becomes the stored PTIN.
        QTest::mouseClick(child<QPushButton>(*dialog, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(stored("PTIN"), c.shown);
    }
}

TEST_F(PreparerInfoDialogTest, CancelPutsBackWhatIsStoredAndKeepsWhatNeverWas)
{
    store("COMPANY", QStringLiteral("Stored & Co"));
    open();
    typeInto(field("txtSetup1"), QStringLiteral("New Company"));
    typeInto(field("txtSetup0"), QStringLiteral("Pat Preparer"));
    // Readers of the profile see the fields as they are.
    EXPECT_EQ(profile.company, "New Company");

    // Cancel reloads each field from settings. A key with a stored value gets it back, while a key
    // never written leaves the typed text in place.
    QTest::mouseClick(child<QPushButton>(*dialog, "cmdCancel"), Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(field("txtSetup1")->text(), "Stored & Co");
    EXPECT_EQ(field("txtSetup0")->text(), "Pat Preparer");
    EXPECT_EQ(profile.company, "Stored & Co");
    EXPECT_EQ(profile.preparer, "Pat Preparer");
    // An empty read shows that Cancel wrote nothing for the preparer, even though the field and
    // profile keep the typed name.
    EXPECT_EQ(stored("PREPARER"), "");
}

TEST_F(PreparerInfoDialogTest, HourlyRateShowsAsCurrencyWithoutTheFocusAndIsStoredAsTyped)
{
    open();
    QLineEdit* rate = field("mskHourlyRate");
    typeInto(rate, QStringLiteral("75"));
    // Moving the focus away is what formats the rate as currency, with two decimals and a
    // thousands separator. The profile and the stored value keep the raw text, for example
    // "1234.5" shows as "$1,234.50".
    field("txtSetup0")->setFocus();
    EXPECT_EQ(rate->text(), "$75.00");
    EXPECT_EQ(profile.billingRate, "75");

    rate->setFocus();
    EXPECT_EQ(rate->text(), "75");
    typeInto(rate, QStringLiteral("1234.5"));
    field("txtSetup0")->setFocus();
    EXPECT_EQ(rate->text(), "$1,234.50");

    QTest::mouseClick(child<QPushButton>(*dialog, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(stored("BILLING RATE"), "1234.5");
}

TEST_F(PreparerInfoDialogTest, PartlyTypedTelephoneIsStoredAsShown)
{
    open();
    QLineEdit* phone = field("mskPreparerPhone");
    phone->setFocus();
    // The cursor is moved to the start so the six digits fill the mask's first slots. The four
    // digit slots left unfilled stay as underscores, and the mask's punctuation and placeholders
    // are stored exactly as displayed.
    phone->setCursorPosition(0);
    QTest::keyClicks(phone, QStringLiteral("202555"));
    QTest::mouseClick(child<QPushButton>(*dialog, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(stored("PHONE"), "(202) 555-____");
    EXPECT_EQ(profile.phone, "(202) 555-____");
}

TEST_F(PreparerInfoDialogTest, DoubleQuotesBecomeApostrophesTypedOrPasted)
{
    open();
    typeInto(field("txtSetup2"), QStringLiteral("1 \"A\" St"));
    EXPECT_EQ(field("txtSetup2")->text(), "1 'A' St");

    QApplication::clipboard()->setText(QStringLiteral("\"Q\" Co"));
    QLineEdit* company = field("txtSetup1");
    company->setFocus();
    QTest::keyClick(company, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(company->text(), "'Q' Co");
    EXPECT_EQ(profile.company, "'Q' Co");

    // Set by a screen reader or voice input through the accessibility interface: the same rule.
    QAccessible::queryAccessibleInterface(company)->setText(QAccessible::Value, QStringLiteral("\"V\" Co \u4e2d"));
    // The expected text also drops the last character, keeping the space before it.
    EXPECT_EQ(company->text(), "'V' Co ");
    EXPECT_EQ(profile.company, "'V' Co ");
}

TEST_F(PreparerInfoDialogTest, EnterMovesOnAndTheFocusedFieldIsCyan)
{
    open();
    struct Case
    {
        const char* from;
        const char* to;
    };
    // From the hourly rate, Enter goes three fields on: past Cancel and Save to the first field.
    const Case cases[] = {
        {"txtSetup0", "txtSetup1"},
        {"txtSetup4", "mskPreparerPhone"},
        {"txtPreparerPTIN", "mskHourlyRate"},
        {"mskHourlyRate", "txtSetup0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        QLineEdit* from = field(c.from);
        from->setFocus();
        const QString before = from->text();
        // Return moves the focus on to the next field. The field being left keeps its text, and
        // the base colour moves with the focus: cyan on the new field, white on the old one.
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), field(c.to));
        EXPECT_EQ(from->text(), before);
        EXPECT_EQ(field(c.to)->palette().color(QPalette::Base), QColor(0, 255, 255));
        EXPECT_EQ(from->palette().color(QPalette::Base), QColor(Qt::white));
    }
    // No Enter press in the loop closed the dialog, so Return never acts as Save.
    EXPECT_TRUE(dialog->isVisible());
}

class DefaultDirectoriesDialogTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    Settings settings{dir.filePath(QStringLiteral("KORVA.INI"))};
    DefaultDirectories directories;
    std::unique_ptr<DefaultDirectoriesDialog> dialog;

    void open()
    {
        // Stored folders are loaded before the dialog is built, so its fields open showing them.
        loadDefaultDirectories(settings, directories);
        dialog = std::make_unique<DefaultDirectoriesDialog>(settings, directories);
        showActive(*dialog);
    }
    QLineEdit* field(const char* name) const { return child(*dialog, name); }
    QString stored(const QString& key) const { return settings.ReadSetting(section::DefaultDirectories, key); }
};

TEST_F(DefaultDirectoriesDialogTest, CancelAfterTypingRestoresTheStoredFolderAndEmptiesANeverWrittenOne)
{
    settings.WriteSetting(section::DefaultDirectories, key::ThisYear, QStringLiteral("/srv/clients/2018"));
    open();
    EXPECT_EQ(field("txtThisYear")->text(), "/srv/clients/2018");
    typeInto(field("txtThisYear"), QStringLiteral("/tmp/elsewhere"));
    typeInto(field("txtLastYear"), QStringLiteral("/tmp/typed"));

    QTest::mouseClick(child<QPushButton>(*dialog, "cmdCancel"), Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(field("txtThisYear")->text(), "/srv/clients/2018");
    // Unlike the preparer dialog, a folder that was never stored is emptied on Cancel instead of
    // keeping the typed text. The directories struct is restored as well.
    EXPECT_EQ(field("txtLastYear")->text(), "");
    EXPECT_EQ(directories, (DefaultDirectories{QStringLiteral("/srv/clients/2018"), QString()}));
}

TEST_F(DefaultDirectoriesDialogTest, SaveWritesBothFoldersWithQuotesTurnedToApostrophes)
{
    open();
    typeInto(field("txtThisYear"), QStringLiteral("/home/pat/\"2018\""));
    typeInto(field("txtLastYear"), QStringLiteral("/home/pat/2017"));
    QTest::mouseClick(child<QPushButton>(*dialog, "cmdSave"), Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    // Only the double quotes change, for example /home/pat/"2018" is stored as /home/pat/'2018';
    // the struct gets the same converted text.
    EXPECT_EQ(stored(key::ThisYear), "/home/pat/'2018'");
    EXPECT_EQ(stored(key::LastYear), "/home/pat/2017");
    EXPECT_EQ(directories, (DefaultDirectories{QStringLiteral("/home/pat/'2018'"), QStringLiteral("/home/pat/2017")}));
}

TEST_F(DefaultDirectoriesDialogTest, NoteReadsAsTheProgramWritesIt)
{
    open();
    const QString note = child<QTextEdit>(*dialog, "txtNote")->toPlainText();
    // Only the opening and the closing of the note are compared, so changes in its middle pass
    // unnoticed.
    EXPECT_TRUE(
        note.startsWith(QStringLiteral("NOTE:  Microsoft recommends that you do NOT store your data files in the "
                                       "program directory or program sub directories.\n\nPLEASE READ:  Please "
                                       "do not save your data files under the C:\\Program Files directory.  ")))
        << note.toStdString();
    EXPECT_TRUE(note.endsWith(QStringLiteral("Please go into the \"Default Directories\" from within our software and "
                                             "change this directory to some other directory.  Ex:  My Documents")));
}

TEST_F(DefaultDirectoriesDialogTest, BrowseOkPutsTheChosenFolderIntoTheFieldOfItsButton)
{
    QTemporaryDir folders;
    ASSERT_TRUE(QDir(folders.path()).mkdir(QStringLiteral("clients")));
    const QString chosen = folders.filePath(QStringLiteral("clients"));
    struct Case
    {
        const char* button;
        const char* filled;
        const char* untouched;
    };
    const Case cases[] = {
        {"cmdThisYear", "txtThisYear", "txtLastYear"},
        {"cmdLastYear", "txtLastYear", "txtThisYear"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both fields are reset on each pass, so the browser opens at folders.path() and the
        // untouched field can be compared with that path.
        field("txtThisYear")->setText(folders.path());
        field("txtLastYear")->setText(folders.path());

        QTest::mouseClick(child<QPushButton>(*dialog, c.button), Qt::LeftButton);
        // The browser opened by the button is reached through this accessor. Its tree is driven
        // directly instead of through the native folder chooser.
        DirectoryBrowseDialog* browse = dialog->browseDialog();
        ASSERT_TRUE(browse->isVisible());
        EXPECT_EQ(browse->windowTitle(), "Select Default Directory");
        // It opens at the field's folder.
        EXPECT_EQ(browse->selectedDirectory(), folders.path());
        auto* tree = child<QTreeView>(*browse, "dirTree");
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        // The index comes from the tree's QFileSystemModel, so the cast assumes the tree uses that
        // model. Selecting it and pressing OK is meant to copy the folder into the field tied to
        // the clicked button.
        tree->setCurrentIndex(model->index(chosen));
        QTest::mouseClick(child<QPushButton>(*browse, "cmdOK"), Qt::LeftButton);

        EXPECT_FALSE(browse->isVisible());
        EXPECT_EQ(field(c.filled)->text(), chosen);
        EXPECT_EQ(field(c.untouched)->text(), folders.path());
    }
}

TEST(DirectoryBrowseDialogTest, AFolderThatCannotBeReadShowsTheErrorAndKeepsThePreviousFolder)
{
    QTemporaryDir folders;
    ASSERT_TRUE(QDir(folders.path()).mkdir(QStringLiteral("gone")));
    test::ScriptedPrompter prompter;
    DirectoryBrowseDialog browse;
    browse.setPrompter(&prompter);
    browse.setDirectory(folders.path());
    // Pending events are run after the directory is set, before the tree is inspected.
    QCoreApplication::processEvents();
    auto* tree = child<QTreeView>(browse, "dirTree");
    const QModelIndex gone = qobject_cast<QFileSystemModel*>(tree->model())->index(folders.filePath("gone"));
    // The folder is removed only after its index has been taken, so the tree still offers it while
    // the path no longer exists on disk.
    ASSERT_TRUE(QDir(folders.path()).rmdir(QStringLiteral("gone")));

    tree->setCurrentIndex(gone);
    QCoreApplication::processEvents();

    // The prompter receives a single text made of "Error = ", the errno number, a blank line and
    // the C library's message for ENOENT. The browser keeps its previous folder.
    EXPECT_EQ(
        prompter.texts(),
        QStringList{QStringLiteral("Error = %1\n\n%2").arg(ENOENT).arg(QString::fromLocal8Bit(std::strerror(ENOENT)))});
    EXPECT_EQ(browse.selectedDirectory(), folders.path());
}

} // namespace
} // namespace korva

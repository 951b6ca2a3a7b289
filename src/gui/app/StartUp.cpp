/*
 * Builds the running program in a fixed order and keeps every part in one private structure for
 * the Application's life. start() checks for a running copy and creates the settings, the return
 * document and the billing clock. It wires the letters to the document's signals and shows the
 * splash while the main window and its pages are built. It then loads the saved profile into the
 * dialogs, prepares the hidden letter editor, shows the main window and opens a file named on the
 * command line. Replacements in Options take the place of the message boxes, file dialogs, clock,
 * program starter and wait.
 */
#include "gui/app/StartUp.h"

#include "core/document/ReturnDocument.h"
#include "core/document/TimeBilling.h"
#include "core/letters/LetterCommands.h"
#include "core/letters/MergeFields.h"
#include "core/platform/Clock.h"
#include "core/platform/ProgramPaths.h"
#include "core/platform/ProgramStarter.h"
#include "core/print/PrinterTarget.h"
#include "core/settings/FirstRunSetup.h"
#include "core/settings/Preferences.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/RememberedDirectories.h"
#include "core/settings/Settings.h"
#include "gui/app/MainWindow.h"
#include "gui/app/SingleInstance.h"
#include "gui/app/SplashWindow.h"
#include "gui/dialogs/DefaultDirectoriesDialog.h"
#include "gui/dialogs/HelpLinks.h"
#include "gui/dialogs/PreparerInfoDialog.h"
#include "gui/letters/LetterEditor.h"
#include "gui/pages/EntryPage.h"
#include "gui/widgets/QtFileChooser.h"
#include "gui/widgets/QtPrompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace korva {

// Members are destroyed in reverse order of declaration, so the main window goes before the letter
// commands, billing clock, document and settings it refers to. The lambdas made in start() capture
// this structure by reference and stay valid as long as the Application does.
struct Application::Parts
{
    Options options;
    QString programDirectory;
    std::unique_ptr<SingleInstance> instance;
    QtPrompter qtPrompter;
    QtFileChooser qtFiles;
    SystemClock systemClock;
    SystemProgramStarter systemStarter;
    std::unique_ptr<HelpLinks> help;
    std::unique_ptr<Settings> settings;
    Preferences preferences;
    std::unique_ptr<RecentFiles> recent;
    std::unique_ptr<RememberedDirectories> directories;
    std::unique_ptr<ReturnDocument> doc;
    std::unique_ptr<TimeBilling> timeBilling;
    std::unique_ptr<LetterCommands> letters; // before the window: the letter editor in it uses them
    std::unique_ptr<MainWindow> window;
    LetterEditor* letterEditor = nullptr; // a window of its own, owned by the main window

    // Each accessor returns the replacement when Options supplies one and the built-in object
    // otherwise.
    Prompter& prompter() { return options.prompter ? *options.prompter : qtPrompter; }
    FileChooser& files() { return options.files ? *options.files : qtFiles; }
    const Clock& clock() { return options.clock ? *options.clock : systemClock; }
    ProgramStarter& starter() { return options.starter ? *options.starter : systemStarter; }
};

Application::Application() : Application(Options()) {}

Application::Application(Options options) : d(std::make_unique<Parts>())
{
    d->options = std::move(options);
}

Application::~Application() = default;

MainWindow* Application::mainWindow() const
{
    return d->window.get();
}

ReturnDocument& Application::document() const
{
    return *d->doc;
}

TimeBilling& Application::timeBilling() const
{
    return *d->timeBilling;
}

Preferences& Application::preferences() const
{
    return d->preferences;
}

LetterCommands& Application::letters() const
{
    return *d->letters;
}

LetterEditor* Application::letterEditor() const
{
    return d->letterEditor;
}

static void waitProcessingEvents(int milliseconds)
{
    // Instead of sleeping, events are handled in slices of at most 20 ms until the time has
    // passed, so the splash keeps repainting during the pause.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Application::start()
{
    Parts& p = *d;
    // 1. Another copy already running: the user decides.
    p.instance = std::make_unique<SingleInstance>(p.options.lockPath.isEmpty() ? SingleInstance::defaultLockPath()
                                                                               : p.options.lockPath);
    // Only a second copy asks; the default button is No, and any answer but Yes ends start-up with
    // false before anything else is built.
    if (!p.instance->isFirst() &&
        p.prompter().question(QStringLiteral("A copy of this program is already running and can be selected from the "
                                             "taskbar.  Choose YES to start an additional copy."),
                              ProgramTitle, Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;

    // 2 and 3. The program's title is ProgramTitle; the document starts unchanged and tracking.
    p.programDirectory =
        p.options.programDirectory.isEmpty() ? ProgramPaths::workingDirectory() : p.options.programDirectory;
    // The recent files and remembered directories read from this settings object, so it is created
    // first.
    p.settings = std::make_unique<Settings>(p.options.settingsPath.isEmpty() ? Settings::filePathOfThisRun()
                                                                             : p.options.settingsPath);
    p.recent = std::make_unique<RecentFiles>(*p.settings);
    p.directories = std::make_unique<RememberedDirectories>(p.settings.get(), p.programDirectory);
    p.doc = std::make_unique<ReturnDocument>(p.prompter());
    p.doc->setFileChooser(&p.files());
    p.doc->setRecentFiles(p.recent.get());
    p.doc->setDirectories(p.directories.get());
    p.timeBilling =
        std::make_unique<TimeBilling>(*p.doc, p.clock(), [&p] { return p.preferences.profile.billingRate; });
    // Before the document writes a file, the running total is brought up to date so the saved
    // billing time includes the current session.
    QObject::connect(p.doc.get(), &ReturnDocument::aboutToWrite, p.timeBilling.get(),
                     [&p] { p.timeBilling->refreshRunningTotal(); });

    // The letters: the default templates among the program's resources (tests give a folder of
    // their own). Every new return, and every return read from a file before its own letters
    // arrive, starts with both.
    const QString templates = p.options.programDirectory;
    p.letters = std::make_unique<LetterCommands>(*p.doc, p.prompter(), p.files(), templates, [&p] {
        // Built afresh at every merge from the current record, the preparer profile and today's
        // date from the clock in use.
        return MergeSources{&p.doc->record(), &p.preferences.profile, p.clock().now().date()};
    });
    p.doc->setLetterDefaults([&p, templates](Letters& l) { loadDefaultLetters(l, templates, p.prompter()); });
    // A reset and a load of the document each tell the letter commands: the first starts new
    // letters, the second takes the letters from the file.
    QObject::connect(p.doc.get(), &ReturnDocument::returnReset, [&p] { p.letters->newReturn(); });
    QObject::connect(p.doc.get(), &ReturnDocument::returnLoaded, [&p] { p.letters->returnLoaded(); });

    // 4. Last year's settings carried over on the first run of this year's program.
    FirstRunSetup(*p.settings, p.programDirectory, p.preferences.profile, p.preferences.directories);

    // 5. The splash.
    const QString splashPicture = ProgramPaths::findResource(QStringLiteral("DC1.BMP"));
    // When the picture cannot be found, the program directory is passed and the splash shows no
    // picture.
    SplashWindow splash(splashPicture.isEmpty() ? ProgramPaths::programDirectory() : directoryOf(splashPicture));
    // Each step sets the status, adds to the bar, reports to the test hook and processes events so
    // the change is painted. The empty-status steps clear the line after each page. Over the five
    // pages the bar reads 25, 25, 50, 75 and 100.
    const auto step = [&](const QString& status, int progress) {
        splash.setStatus(status);
        splash.advance(progress);
        if (p.options.splashStep)
            p.options.splashStep(splash.status(), splash.progress());
        QApplication::processEvents();
    };
    splash.show();
    QApplication::processEvents();

    // 6. The main window, hidden and disabled until the end. The help file and the updater lie
    // beside the program.
    p.help = std::make_unique<HelpLinks>(p.prompter(), p.starter(),
                                         p.options.programDirectory.isEmpty() ? ProgramPaths::programDirectory()
                                                                              : p.options.programDirectory,
                                         p.options.searchPath ? p.options.searchPath : HelpLinks::defaultSearchPath);
    p.window = std::make_unique<MainWindow>(
        AppContext{*p.doc, *p.settings, p.preferences, *p.recent, *p.timeBilling, p.prompter(), p.help.get()});
    // Disabled so no input reaches it while the pages are built; finishStartUp enables it.
    p.window->setEnabled(false);
    // Only the built-in prompter and file chooser get the window as parent; replacements from
    // Options are left alone.
    if (!p.options.prompter)
        p.qtPrompter.setParent(p.window.get());
    if (!p.options.files)
        p.qtFiles.setParent(p.window.get());

    // 7. The entry pages, one after another.
    step(QStringLiteral("Loading Extensions"), 25);
    p.window->createExtensionPage();
    step(QString(), 0);
    step(QStringLiteral("Loading Location"), 0);
    p.window->createLocationPage();
    step(QString(), 0);
    step(QStringLiteral("Loading General Notes"), 25);
    p.window->createNotesPage();
    step(QString(), 0);
    step(QStringLiteral("Loading Page 2"), 25);
    p.window->createSchedulesPage();
    step(QString(), 0);
    step(QStringLiteral("Loading Page 1"), 25);
    p.window->createPage1();
    step(QString(), 0);

    // 8. Every page watches its keys.
    for (EntryPage* page : p.window->entryPages())
        page->armWatching();

    // 9. The preparer's profile and the default directories from the settings into their dialogs.
    loadProfile(*p.settings, section::Profile, p.preferences.profile);
    loadDefaultDirectories(*p.settings, p.preferences.directories);
    p.window->preparerDialog()->showProfile();
    p.window->directoriesDialog()->showDirectories();

    // 10. The letter editor, set up with both default templates, hidden.
    p.letterEditor = new LetterEditor(*p.letters, p.prompter(), p.window.get());
    // Letters print through a standard print dialog with no page range, offering Selection only
    // when text is selected. Cancelling returns false and nothing prints; otherwise the caller's
    // print function draws on the chosen printer.
    p.letterEditor->setPrintRoute(
        [editor = p.letterEditor](bool hasSelection, const std::function<void(PrintTarget&)>& print) {
            QPrinter printer(QPrinter::HighResolution);
            QPrintDialog dialog(&printer, editor);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
            dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
            if (dialog.exec() != QDialog::Accepted)
                return false;
            PrinterTarget target(printer);
            print(target);
            return true;
        });
    p.letters->setView(p.letterEditor);
    p.letters->ChangeFrmedit(QStringLiteral("Preparer"), QStringLiteral("First Time"));
    p.letters->ChangeFrmedit(QStringLiteral("Billing"), QStringLiteral("First Time"));
    p.letterEditor->hideWindow();
    // Handed to the main window last, once the editor behind them is ready.
    p.window->setLetterCommands(p.letters.get());

    // 11 and 12. The last words of the splash, and a second to read them.
    splash.setStatus(QStringLiteral("P.S., Thanks for choosing Brindlewood, Inc!"));
    splash.setLower(QStringLiteral("Thanks for waiting."));
    // Set to 100 regardless of what the steps added.
    splash.setProgress(100);
    if (p.options.splashStep)
        p.options.splashStep(splash.status(), splash.progress());
    (p.options.wait ? p.options.wait : waitProcessingEvents)(1000);

    // 13 and 14.
    splash.close();
    // Shown and enabled only after the splash is closed.
    p.window->finishStartUp();

    // A company file named on the command line opens now, as a recent-file entry would open it.
    if (!p.options.openPath.isEmpty())
        p.doc->OpenRecent(QFileInfo(p.options.openPath).absoluteFilePath());
    // True once the window is up, whether or not a file was named.
    return true;
}

} // namespace korva

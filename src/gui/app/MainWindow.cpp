/*
 * Builds the program's main window: a strip with the billing clock, a tab bar above a stack of
 * entry pages, the menus, the toolbar, the review dock and the printing objects, all working on
 * one ReturnDocument from the context. The create*Page methods and page2() register pages through
 * addPage, which connects their grids and edits to the review dock, so createReview must have run
 * first. Page 2 is built lazily on first request. showTab keeps the stack and the tab strip in
 * step. The m_exiting and m_closing flags let requestExit, confirmExit and closeEvent ask the exit
 * questions once per exit.
 */
#include "gui/app/MainWindow.h"

#include "core/document/ReturnDocument.h"
#include "core/document/TimeBilling.h"
#include "core/jobs/BatchFiles.h"
#include "core/jobs/PrintJob.h"
#include "core/letters/LetterCommands.h"
#include "core/letters/MergeFields.h"
#include "core/platform/Clock.h"
#include "core/platform/Prompter.h"
#include "core/review/Finding.h"
#include "core/review/ReviewReturn.h"
#include "core/settings/Preferences.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/Settings.h"
#include "gui/dialogs/AboutBox.h"
#include "gui/dialogs/BatchWindow.h"
#include "gui/dialogs/CalculatorWindow.h"
#include "gui/dialogs/DefaultDirectoriesDialog.h"
#include "gui/dialogs/HelpLinks.h"
#include "gui/dialogs/PreparerInfoDialog.h"
#include "gui/dialogs/PrintDialog.h"
#include "gui/dialogs/PrintRunner.h"
#include "gui/dialogs/ReviewDock.h"
#include "gui/dialogs/ReviewGateDialog.h"
#include "gui/pages/ExtensionView.h"
#include "gui/pages/LocationView.h"
#include "gui/pages/NotesPage.h"
#include "gui/pages/Page1View.h"
#include "gui/pages/Page2View.h"
#include "gui/pages/SchedulesView.h"
#include "gui/pages/SpecialInstructionsPage.h"
#include "gui/widgets/Grid.h"
#include "gui/widgets/ThemedIcon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace korva {

namespace {

// CreationTitle is set by the constructor and StartUpTitle by finishStartUp; the document's
// titleChanged signal replaces either one later.
const QString CreationTitle = QStringLiteral("2018 D.C. Personal Property Tax Return");
const QString StartUpTitle = QStringLiteral("2018 DC Personal Property Tax Return");

// These values index the keys table in editAction, so their order must match its rows: Undo, Cut,
// Copy, Paste.
enum EditCommand { Undo, Cut, Copy, Paste };

// The object name is how other code finds the action later with findChild: the toolbar buttons,
// setLetterCommands and createReview all look entries up by name.
QAction* entry(QMenu* menu, const QString& caption, const QString& name, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// A command of a later part of the program: the entry is there, not yet usable.
QAction* later(QMenu* menu, const QString& caption, const QString& name, const QKeySequence& shortcut = {})
{
    QAction* a = entry(menu, caption, name, shortcut);
    a->setEnabled(false);
    return a;
}

} // namespace

// The order of the create calls matters. createReview looks up the File menu, its Print entry, the
// toolbar and its Print button by name, so it has to follow createMenus and createToolBar, or its
// insertions are skipped.
MainWindow::MainWindow(const AppContext& context, QWidget* parent) : QMainWindow(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(CreationTitle);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createToolStrip());
    m_tabs = new QTabBar(central);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    for (const QString& caption : {QStringLiteral("Page 1"), QStringLiteral("Page 2"), SchedulesTabCaption,
                                   QStringLiteral("Preparation Notes"), QStringLiteral("Extensions")})
        m_tabs->addTab(caption);
    m_tabs->setExpanding(false);
    layout->addWidget(m_tabs);
    m_stack = new QStackedWidget(central);
    layout->addWidget(m_stack, 1);
    setCentralWidget(central);
    // One null slot per tab, so m_pages[tab] can be indexed in addPage, page() and showTab before
    // any page exists.
    for (int i = 0; i < 5; ++i)
        m_pages.append(nullptr);

    // m_about exists only when help links exist; without them createMenus disables the About
    // entry, so a null m_about is never reached.
    m_calculator = new CalculatorWindow(m_ctx.prompter, this);
    if (m_ctx.help)
        m_about = new AboutBox(*m_ctx.help, this);
    createPrinting();
    createMenus();
    createToolBar();
    createReview();

    m_preparerDialog = new PreparerInfoDialog(m_ctx.settings, m_ctx.preferences.profile, this);
    m_directoriesDialog = new DefaultDirectoriesDialog(m_ctx.settings, m_ctx.preferences.directories, this);

    // tabBarClicked reports -1 for a click on the strip outside any tab.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab >= 0)
            showTab(tab);
    });
    // A tab chosen without a click (the arrow keys on the tab strip, a screen reader) shows its page
    // as a click does; a tab the program chose already shows its page.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        // For page 2 before it exists, m_pages.value gives null, which differs from the current
        // widget, so showTab runs and creates the page.
        if (tab >= 0 && m_stack->currentWidget() != m_pages.value(tab))
            showTab(tab);
    });
    ReturnDocument& doc = m_ctx.doc;
    connect(&doc, &ReturnDocument::titleChanged, this, &QWidget::setWindowTitle);
    connect(&doc, &ReturnDocument::schedulesTabCaptionChanged, this,
            [this](const QString& caption) { m_tabs->setTabText(TabSchedules, caption); });
    // After a New, Open or Close resets the return, afterReset brings the window back to page 1.
    connect(&doc, &ReturnDocument::returnReset, this, &MainWindow::afterReset);
    connect(&m_ctx.recent, &RecentFiles::changed, this, &MainWindow::refreshRecentFiles);
    connect(&m_ctx.timeBilling, &TimeBilling::changed, this, &MainWindow::refreshClock);
    // These fill the recent-file entries and the clock strip once; after that their changed
    // signals keep them current.
    refreshRecentFiles();
    refreshClock();
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenus()
{
    ReturnDocument& doc = m_ctx.doc;
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(entry(file, QStringLiteral("New"), QStringLiteral("mnuNew"), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [this, &doc] { runBusy([&doc] { doc.NewReturn(); }); });
    connect(entry(file, QStringLiteral("&Open ..."), QStringLiteral("mnuOpen"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, [&doc] { doc.Open(); });
    connect(entry(file, QStringLiteral("&Close"), QStringLiteral("mnuClose")), &QAction::triggered, this,
            [&doc] { doc.Close(); });
    file->addSeparator();
    QMenu* import = file->addMenu(QStringLiteral("&Import Prior Year"));
    import->setObjectName(QStringLiteral("mnuImportPriorYear"));
    connect(entry(import, QStringLiteral("Single Client"), QStringLiteral("mnuImportSingle")), &QAction::triggered,
            this, [&doc] { doc.ImportPriorYear(); });
    // The batch replaces the open return with each file it opens: the save question comes first.
    connect(entry(import, QStringLiteral("Multiple Clients"), QStringLiteral("mnuImportMultiple")), &QAction::triggered,
            this, [this, &doc] {
                // If the preparer cancels the save question, neither the import flag nor the batch
                // window changes.
                if (!doc.askSaveBeforeClearing())
                    return;
                doc.state().BatchImportMode = true;
                m_batch->openIn(BatchMode::Import);
            });
    file->addSeparator();
    connect(entry(file, QStringLiteral("&Save"), QStringLiteral("mnuSave"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [&doc] { doc.Save(); });
    connect(entry(file, QStringLiteral("Save &As ..."), QStringLiteral("mnuSaveAs")), &QAction::triggered, this,
            [&doc] { doc.SaveAs(); });
    file->addSeparator();
    connect(entry(file, QStringLiteral("&Print ..."), QStringLiteral("mnuPrint"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, [this] { m_printDialog->openDialog(); });
    connect(entry(file, QStringLiteral("&Batch Print ..."), QStringLiteral("mnuBatchPrint")), &QAction::triggered, this,
            [this, &doc] {
                if (doc.askSaveBeforeClearing())
                    m_batch->openIn(BatchMode::Print);
            });
    file->addSeparator();
    connect(entry(file, QStringLiteral("E&xit"), QStringLiteral("mnuExit")), &QAction::triggered, this,
            [this] { requestExit(); });
    // Kept as a member so refreshRecentFiles can hide it when there are no recent files.
    m_recentSeparator = file->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("mnuRecentSeparator"));
    // A fixed set of RecentFiles::Count actions is created empty; refreshRecentFiles gives them
    // their paths. The path is read from the action's text when it is clicked, so it always
    // follows the latest refresh.
    for (int k = 1; k <= RecentFiles::Count; ++k) {
        QAction* a = file->addAction(QString());
        a->setObjectName(QStringLiteral("mnuRecent%1").arg(k));
        connect(a, &QAction::triggered, this, [this, a] {
            const QString path = a->text();
            runBusy([this, path] { m_ctx.doc.OpenRecent(path); });
        });
        m_recentActions.append(a);
    }

    // The Edit entries act on the field that has the focus; the fields handle Ctrl+Z, X, C and V
    // themselves, so the entries only show those keys in their captions.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    connect(entry(edit, QStringLiteral("&Undo       Ctrl+Z"), QStringLiteral("mnuUndo")), &QAction::triggered, this,
            [this] { editAction(Undo); });
    edit->addSeparator();
    connect(entry(edit, QStringLiteral("Cu&t          Ctrl+X"), QStringLiteral("mnuCut")), &QAction::triggered, this,
            [this] { editAction(Cut); });
    connect(entry(edit, QStringLiteral("&Copy       Ctrl+C"), QStringLiteral("mnuCopy")), &QAction::triggered, this,
            [this] { editAction(Copy); });
    connect(entry(edit, QStringLiteral("&Paste      Ctrl+V"), QStringLiteral("mnuPaste")), &QAction::triggered, this,
            [this] { editAction(Paste); });
    edit->addSeparator();
    // This acts on the time and billing object; the clock strip updates through its changed
    // signal.
    connect(entry(edit, QStringLiteral("&Clear Time and Billing"), QStringLiteral("mnuClearTime")), &QAction::triggered,
            this, [this] { m_ctx.timeBilling.clear(); });

    QMenu* prefs = menuBar()->addMenu(QStringLiteral("&Preferences"));
    prefs->setObjectName(QStringLiteral("mnuPreferences"));
    connect(entry(prefs, QStringLiteral("&Preparer's Information..."), QStringLiteral("mnuPreparer")),
            &QAction::triggered, this, [this] { m_preparerDialog->showFromSettings(); });
    connect(entry(prefs, QStringLiteral("Default Direc&tories..."), QStringLiteral("mnuDirectories")),
            &QAction::triggered, this, [this] {
                // The dialog is filled from the current directories before it is shown; it is
                // shown without blocking and raised above the main window.
                m_directoriesDialog->showDirectories();
                m_directoriesDialog->show();
                m_directoriesDialog->raise();
            });

    QMenu* letters = menuBar()->addMenu(QStringLiteral("&Letters"));
    letters->setObjectName(QStringLiteral("mnuLetters"));
    // Usable once the letter commands are there (setLetterCommands).
    later(letters, QStringLiteral("Preparer..."), QStringLiteral("mnuLetterPreparer"));
    later(letters, QStringLiteral("Billing..."), QStringLiteral("mnuLetterBilling"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // The Help entries are always created, so the menu looks the same with or without help links;
    // they are only connected when links exist.
    QAction* about = entry(help, QStringLiteral("&About"), QStringLiteral("mnuAbout"));
    help->addSeparator();
    QMenu* web = help->addMenu(QStringLiteral("Brindlewood on the &Web"));
    web->setObjectName(QStringLiteral("mnuWeb"));
    QAction* home = entry(web, QStringLiteral("Brindlewood &Home Page"), QStringLiteral("mnuHomePage"));
    QAction* updates = entry(web, QStringLiteral("Check for Updates"), QStringLiteral("mnuUpdates"));
    help->addSeparator();
    QAction* index = entry(help, QStringLiteral("&Index"), QStringLiteral("mnuIndex"));
    if (HelpLinks* links = m_ctx.help) {
        connect(about, &QAction::triggered, this, [this] { m_about->showAbout(); });
        // The browser and the updater take the screen: the main window steps aside.
        connect(home, &QAction::triggered, this, [this, links] {
            // The window is minimized only when the page actually opened.
            if (links->openHomePage())
                showMinimized();
        });
        connect(updates, &QAction::triggered, this, [this, links] {
            if (links->checkForUpdates())
                showMinimized();
        });
        connect(index, &QAction::triggered, this, [links] { links->openHelpIndex(); });
    } else {
        for (QAction* a : {about, home, updates, index})
            a->setEnabled(false);
    }
}

void MainWindow::setLetterCommands(LetterCommands* letters)
{
    for (const auto& [name, type] :
         {std::pair{"mnuLetterPreparer", "Preparer"}, std::pair{"mnuLetterBilling", "Billing"}}) {
        // This relies on createMenus having made both actions. disconnect(this) drops any earlier
        // connection to this window, so calling this again does not run a letter command twice,
        // and a null letters leaves both entries disabled.
        QAction* a = findChild<QAction*>(QLatin1String(name));
        a->disconnect(this);
        a->setEnabled(letters != nullptr);
        if (letters)
            connect(a, &QAction::triggered, this,
                    [letters, type = QLatin1String(type)] { letters->ChangeFrmedit(type, QStringLiteral("Show")); });
    }
}

void MainWindow::createToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    // Icons by the desktop theme's standard names, with our own drawings where the theme has none.
    const auto button = [&](const QString& key, const char* icon, const std::function<void()>& run) {
        QAction* a = bar->addAction(themedIcon(QLatin1String(icon)), key);
        a->setObjectName(QStringLiteral("tb") + key);
        a->setToolTip(key);
        if (run)
            connect(a, &QAction::triggered, this, run);
        else
            a->setEnabled(false); // comes with a later part of the program
        return a;
    };
    // The menu entry is looked up when the button is clicked, so the button does exactly what the
    // entry does, including the wait cursor of New. If no such entry exists, the click does
    // nothing.
    const auto trigger = [this](const char* name) {
        return [this, name] {
            if (QAction* a = findChild<QAction*>(QLatin1String(name)))
                a->trigger();
        };
    };
    button(QStringLiteral("New"), "document-new", trigger("mnuNew"));
    button(QStringLiteral("Open"), "document-open", trigger("mnuOpen"));
    button(QStringLiteral("Save"), "document-save", trigger("mnuSave"));
    button(QStringLiteral("Print"), "document-print", trigger("mnuPrint"));
    button(QStringLiteral("Cut"), "edit-cut", trigger("mnuCut"));
    button(QStringLiteral("Copy"), "edit-copy", trigger("mnuCopy"));
    button(QStringLiteral("Paste"), "edit-paste", trigger("mnuPaste"));
    button(QStringLiteral("Undo"), "edit-undo", trigger("mnuUndo"));
    button(QStringLiteral("Calculator"), "accessories-calculator", [this] { m_calculator->showCalculator(); });
}

void MainWindow::createReview()
{
    // The dock starts hidden; Review Return (F7) opens it.
    m_review = new ReviewDock(m_ctx.doc, &m_ctx.timeBilling.clock(), this);
    addDockWidget(Qt::BottomDockWidgetArea, m_review);
    m_review->hide();
    // showPlace returns true only when a field took the focus, so a finding that has no field
    // leaves the window's activation alone.
    connect(m_review, &ReviewDock::findingChosen, this, [this](const Place& place) {
        // Chosen in a floating list, the field is in another window: that window takes the keyboard.
        if (showPlace(place))
            activateWindow();
    });

    // File, Review Return (F7), before Print: the check a preparer runs before printing.
    auto* review = new QAction(QStringLiteral("&Review Return"), this);
    review->setObjectName(QStringLiteral("mnuReviewReturn"));
    review->setShortcut(QKeySequence(Qt::Key_F7));
    connect(review, &QAction::triggered, m_review, &ReviewDock::open);
    // If no Print entry is found, the null "before" makes Qt append the action at the end of the
    // menu.
    if (auto* file = findChild<QMenu*>(QStringLiteral("mnuFile")))
        file->insertAction(findChild<QAction*>(QStringLiteral("mnuPrint")), review);
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("Toolbar1"))) {
        auto* button = new QAction(themedIcon(QStringLiteral("dialog-warning")), QStringLiteral("Review"), bar);
        button->setObjectName(QStringLiteral("tbReview"));
        button->setToolTip(QStringLiteral("Review Return (F7)"));
        bar->insertAction(findChild<QAction*>(QStringLiteral("tbPrint")), button);
        // The toolbar button triggers the menu action, so F7, the menu and the button all open the
        // dock the same way.
        connect(button, &QAction::triggered, review, &QAction::trigger);
    }
}

bool MainWindow::showPlace(const Place& place)
{
    // Location addresses live on the location page, which has no tab of its own. showTab marks
    // Schedules first, and only then is the stack switched to the location page; the reverse order
    // would leave the schedules page showing.
    if (place.kind == Place::Kind::LocationAddress) {
        if (!m_location)
            return false;
        showTab(TabSchedules);
        m_stack->setCurrentWidget(m_location);
        return m_location->focusPlace(place);
    }
    int tab = -1;
    switch (place.group()) {
    case Place::Page1Group:
        tab = TabPage1;
        break;
    case Place::Page2Group:
        tab = TabPage2;
        break;
    case Place::SchedulesGroup:
        tab = TabSchedules;
        break;
    case Place::ExtensionGroup:
        tab = TabExtension;
        break;
    case Place::NotesGroup:
        tab = TabNotes;
        break;
    case Place::ReturnGroup:
        return false; // attachments and deadlines have no field
    }
    // tab is still -1 only for a group not listed above, and page(-1) returns null, so such a
    // place gives false. For page 2 this call builds the page if needed.
    EntryPage* p = page(tab);
    if (!p)
        return false;
    showTab(tab);
    return p->focusPlace(place);
}

QWidget* MainWindow::createToolStrip()
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 2, 6, 2);
    m_clockBox = new QCheckBox(strip);
    m_clockBox->setObjectName(QStringLiteral("chkTime"));
    m_clockBox->setAccessibleName(tr("Run the billing clock"));
    row->addWidget(m_clockBox);
    row->addWidget(new QLabel(QStringLiteral("Elapsed Time:"), strip));
    m_clockLabel = new QLabel(QStringLiteral("00:00"), strip);
    m_clockLabel->setObjectName(QStringLiteral("lblClockTime"));
    row->addWidget(m_clockLabel);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Billings:"), strip));
    m_billingLabel = new QLabel(QStringLiteral("$0.00"), strip);
    m_billingLabel->setObjectName(QStringLiteral("lblBillings"));
    row->addWidget(m_billingLabel);
    row->addStretch(1);
    // A click of the box (by the user) starts or stops the clock.
    connect(m_clockBox, &QCheckBox::clicked, this, [this](bool on) { m_ctx.timeBilling.setRunning(on); });
    return strip;
}

void MainWindow::createPrinting()
{
    m_printRunner = new PrintRunner(m_ctx.doc, this);
    m_printDialog = new PrintDialog(*m_printRunner, this);
    m_printDialog->setActivePageTag([this] { return activePageTag(); });
    // The open return is reviewed before it prints. A return with errors prints only when the preparer
    // says so; Review shows the findings instead.
    m_qtGate = std::make_unique<QtReviewGate>();
    // The callback asks the gate through m_gate; here it points at the QtReviewGate that m_qtGate
    // owns.
    m_gate = m_qtGate.get();
    m_printRunner->setReviewClock(&m_ctx.timeBilling.clock());
    // Returning false cancels the print. A return with no errors prints without asking. Otherwise
    // the gate decides: Print Anyway prints, Review opens the dock and cancels, and Cancel
    // cancels.
    m_printRunner->setBeforePrinting([this](const Return& ret) {
        const ReviewSummary summary = SummarizeReview(ReviewReturn(ret, m_ctx.timeBilling.clock()));
        if (summary.errors == 0)
            return true;
        switch (m_gate->decide(summary, this)) {
        case GateChoice::PrintAnyway:
            return true;
        case GateChoice::Review:
            m_review->open();
            return false;
        case GateChoice::Cancel:
            break;
        }
        return false;
    });
    m_printRunner->setLetterSources([this] {
        // Letters merge the open record, the preparer profile and today's date as read from the
        // billing clock.
        return MergeSources{&m_ctx.doc.record(), &m_ctx.preferences.profile, m_ctx.timeBilling.clock().now().date()};
    });
    // The batch window uses the same print runner and dialog, so batch prints pass through the
    // same review gate.
    m_batch = new BatchWindow(m_ctx.doc, *m_printRunner, *m_printDialog, m_ctx.preferences.directories, this);
}

QString MainWindow::activePageTag() const
{
    // The result is empty when the shown widget is not an EntryPage.
    const auto* p = qobject_cast<const EntryPage*>(m_stack->currentWidget());
    return p ? p->tag() : QString();
}

void MainWindow::refreshClock()
{
    // The blocker keeps the box's signals quiet while it is set to match the clock's state.
    const QSignalBlocker block(m_clockBox);
    m_clockBox->setChecked(m_ctx.timeBilling.running());
    // Both labels show text already formatted in the record's clock fields.
    m_clockLabel->setText(m_ctx.doc.record().clock.lblClockTime);
    m_billingLabel->setText(m_ctx.doc.record().clock.lblBillings);
}

void MainWindow::refreshRecentFiles()
{
    bool any = false;
    const QStringList& paths = m_ctx.recent.entries();
    // With two stored paths, the first two actions show them and the rest get empty text and are
    // hidden. The separator shows only when at least one path is there.
    for (int k = 0; k < m_recentActions.size(); ++k) {
        const QString path = k < paths.size() ? paths[k] : QString();
        m_recentActions[k]->setText(path);
        m_recentActions[k]->setVisible(!path.isEmpty());
        any = any || !path.isEmpty();
    }
    m_recentSeparator->setVisible(any);
}

void MainWindow::addPage(EntryPage* page, int tab)
{
    // The part of the window that shows pages: the tab strip and the page under it.
    page->setWindowMetrics([this] { return m_stack->height() + m_tabs->height(); },
                           [this] { return m_tabs->height(); });
    m_stack->addWidget(page);
    // A tab of -1 keeps the page out of m_pages; the location page is added that way.
    if (tab >= 0)
        m_pages[tab] = page;
    // A committed grid cell or a field's change alters the return without the focus moving: the
    // review follows it.
    for (Grid* grid : page->findChildren<Grid*>())
        connect(grid, &Grid::cellCommitted, m_review, &ReviewDock::returnEdited);
    connect(page, &EntryPage::edited, m_review, &ReviewDock::returnEdited);
    // The first refresh fills the new page from the record.
    page->refresh();
}

void MainWindow::createExtensionPage()
{
    addPage(new ExtensionView(m_ctx.doc, m_ctx.preferences.profile, m_stack), TabExtension);
}

void MainWindow::createLocationPage()
{
    auto* location = new LocationView(m_ctx.doc, m_stack);
    m_location = location;
    // The location page is reached through the schedules page and showPlace, not through the tab
    // strip.
    addPage(m_location, -1);
    // OK: the schedules show the chosen location and come to the front.
    connect(location, &LocationView::locationChosen, this, [this](int number) {
        if (SchedulesView* schedules = schedulesPage())
            schedules->selectLocation(number);
        showTab(TabSchedules);
    });
}

void MainWindow::createNotesPage()
{
    addPage(new NotesPage(m_ctx.doc, m_ctx.timeBilling.clock(), m_stack), TabNotes);
}

void MainWindow::createSchedulesPage()
{
    auto* schedules = new SchedulesView(m_ctx.doc, m_stack);
    connect(schedules, &SchedulesView::specialInstructionsRequested, this, &MainWindow::showSpecialInstructions);
    connect(schedules, &SchedulesView::frontRequested, this, [this] { showTab(TabSchedules); });
    // The stack shows the location page while the tab strip stays on its current tab.
    connect(schedules, &SchedulesView::locationPageRequested, this, [this] {
        if (!m_location)
            return;
        m_stack->setCurrentWidget(m_location);
        if (QWidget* first = m_location->firstField())
            first->setFocus(Qt::OtherFocusReason);
    });
    // A location selected from elsewhere (a review finding) is the number the location page shows.
    connect(schedules, &SchedulesView::locationSelected, this, [this](int number) {
        // The number is set only when it differs from the one shown.
        if (auto* location = qobject_cast<LocationView*>(m_location); location && location->number() != number)
            location->setNumber(number);
    });
    addPage(schedules, TabSchedules);
}

SchedulesView* MainWindow::schedulesPage() const
{
    return qobject_cast<SchedulesView*>(m_pages.value(TabSchedules));
}

SpecialInstructionsPage* MainWindow::specialInstructions()
{
    // The page is created on first use with this window as parent and reused afterwards. OK brings
    // the keyboard back to the main window and shows the schedules.
    if (!m_specialInstructions) {
        m_specialInstructions = new SpecialInstructionsPage(this);
        connect(m_specialInstructions, &SpecialInstructionsPage::okPressed, this, [this] {
            activateWindow();
            showTab(TabSchedules);
        });
    }
    return m_specialInstructions;
}

void MainWindow::showSpecialInstructions()
{
    SpecialInstructionsPage* page = specialInstructions();
    // 600 twips from the left and 200 from the top of the window's client area.
    page->move(centralWidget()->mapToGlobal(QPoint(40, 13)));
    page->show();
    page->raise();
    page->activateWindow();
}

void MainWindow::createPage1()
{
    m_page1 = new Page1View(m_ctx.doc, m_stack);
    addPage(m_page1, TabPage1);
    connect(m_page1, &Page1View::leftForPage2, this, [this] {
        showTab(TabPage2);
        // The page2() call below builds page 2 if showTab has not done so already.
        m_tabs->setCurrentIndex(TabPage2);
        if (QWidget* first = page2()->firstField())
            first->setFocus();
    });
}

EntryPage* MainWindow::page2()
{
    // Page 2 is built on first request, and addPage stores it in m_pages, so later calls return
    // the same page.
    if (!m_pages[TabPage2]) {
        auto* page = new Page2View(m_ctx.doc, m_ctx.preferences.profile, m_stack);
        addPage(page, TabPage2);
        // Enter in page 2's last field goes on to the first cell of Schedule A.
        connect(page, &Page2View::leftForSchedules, this, [this] {
            showTab(TabSchedules);
            if (SchedulesView* schedules = schedulesPage())
                schedules->enterScheduleA();
        });
    }
    return m_pages[TabPage2];
}

EntryPage* MainWindow::page(int tab)
{
    // Only page 2 is built on demand; other tabs stay null until their create method has run, and
    // any tab outside the range gives null.
    if (tab == TabPage2)
        return page2();
    return tab >= 0 && tab < m_pages.size() ? m_pages[tab] : nullptr;
}

QList<EntryPage*> MainWindow::entryPages() const
{
    QList<EntryPage*> out;
    // The result holds the created tab pages plus the location page, which has no slot in m_pages.
    for (EntryPage* p : m_pages) {
        if (p)
            out.append(p);
    }
    if (m_location)
        out.append(m_location);
    return out;
}

void MainWindow::showTab(int tab)
{
    // The name is copied before the refresh, so page 2 shows page 1's current name.
    if (tab == TabPage2) {
        // Page 2 shows page 1's business name and identification number.
        Return& ret = m_ctx.doc.record();
        ret.frmPage2.txtTaxPayerName = ret.frmPage1.txtName;
        page2()->refresh();
    }
    EntryPage* p = page(tab);
    if (!p)
        return;
    m_stack->setCurrentWidget(p);
    // The stack changes first, so the currentChanged handler finds the page already shown and does
    // not call showTab again.
    if (m_tabs->currentIndex() != tab)
        m_tabs->setCurrentIndex(tab);
}

int MainWindow::currentTab() const
{
    return m_tabs->currentIndex();
}

void MainWindow::afterReset()
{
    // The pages fill themselves from the record; the window goes back to the top of page 1.
    for (EntryPage* p : entryPages())
        p->scrollToTop();
    showTab(TabPage1);
    if (m_page1 && m_page1->firstField())
        m_page1->firstField()->setFocus();
}

// which must be an EditCommand value, since it indexes the keys table. Line edits and plain text
// boxes are handled by their own methods. Any other focused widget gets the matching key pair sent
// to it.
void MainWindow::editAction(int which)
{
    QWidget* w = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        switch (which) {
        case Undo:
            line->undo();
            break;
        case Cut:
            line->cut();
            break;
        case Copy:
            line->copy();
            break;
        case Paste:
            line->paste();
            break;
        }
        return;
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        switch (which) {
        case Undo:
            text->undo();
            break;
        case Cut:
            text->cut();
            break;
        case Copy:
            text->copy();
            break;
        case Paste:
            text->paste();
            break;
        }
        return;
    }
    if (!w)
        return;
    // Other fields get the key combination as if typed.
    static const struct
    {
        int key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{Qt::Key_Backspace, Qt::AltModifier},
                {Qt::Key_Delete, Qt::ShiftModifier},
                {Qt::Key_Insert, Qt::ControlModifier},
                {Qt::Key_Insert, Qt::ShiftModifier}};
    QKeyEvent press(QEvent::KeyPress, keys[which].key, keys[which].mods);
    QKeyEvent release(QEvent::KeyRelease, keys[which].key, keys[which].mods);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void MainWindow::runBusy(const std::function<void()>& command)
{
    // The wait cursor stays until the command returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    command();
    QApplication::restoreOverrideCursor();
}

bool MainWindow::requestExit()
{
    // m_exiting stays true while the exit questions are open, so a second request during them is
    // refused. m_closing lets closeEvent accept this close without asking again.
    if (m_exiting || !confirmExit())
        return false;
    m_closing = true;
    close();
    return true;
}

bool MainWindow::confirmExit()
{
    // Set before the first question, so a close that arrives while a question is open is ignored.
    // Cancel or No clears it again; it stays true once the exit is confirmed.
    m_exiting = true;
    Prompter& ask = m_ctx.prompter;
    if (m_ctx.doc.state().Changed) {
        const Answer a = ask.question(QStringLiteral("Tax Forms Changed -- Do you wish to Save before exit?"),
                                      QStringLiteral("Exit"), Buttons::YesNoCancel, Answer::Cancel, Icon::Question);
        if (a == Answer::Cancel) {
            m_exiting = false;
            return false;
        }
        // Yes saves and then goes on to the final question; No skips saving.
        if (a == Answer::Yes)
            m_ctx.doc.Save(); // the exit goes on whatever the save's outcome
    }
    if (ask.question(QStringLiteral("Are you sure you want to exit?"), ProgramTitle, Buttons::YesNo, Answer::No,
                     Icon::Stop) != Answer::Yes) {
        m_exiting = false;
        return false;
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The exit's own closing passes straight through; any other close asks first.
    if (m_closing || (!m_exiting && confirmExit())) {
        m_closing = true;
        event->accept();
        return;
    }
    event->ignore();
}

void MainWindow::finishStartUp()
{
    if (isMinimized())
        showNormal();
    // A maximized window keeps its size. Otherwise it becomes 640 by 480, centred in the primary
    // screen's free area and kept inside its top-left corner: an area of 1920 by 1040 at 0,0 has
    // centre 960,520, so the window moves to 640,280.
    if (!isMaximized()) {
        resize(640, 480);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(std::max(area.left(), area.center().x() - width() / 2),
                 std::max(area.top(), area.center().y() - height() / 2));
        }
    }
    setWindowTitle(StartUpTitle);
    show();
    // The window shows page 1 and is enabled before the focus is set, because setFocus needs an
    // enabled, visible field.
    showTab(TabPage1);
    setEnabled(true);
    if (m_page1 && m_page1->firstField())
        m_page1->firstField()->setFocus();
}

} // namespace korva

#pragma once

#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;

namespace korva {

class AboutBox;
class BatchWindow;
class CalculatorWindow;
class DefaultDirectoriesDialog;
class EntryPage;
class HelpLinks;
class LetterCommands;
class Page1View;
class PreparerInfoDialog;
class SpecialInstructionsPage;
class PrintDialog;
class PrintRunner;
class Prompter;
class RecentFiles;
class SchedulesView;
class ReturnDocument;
class ReviewDock;
class ReviewGate;
class Settings;
class TimeBilling;
struct Place;
struct Preferences;

// What the main window works with; all of it lives as long as the program.
struct AppContext
{
    ReturnDocument& doc;
    Settings& settings;
    Preferences& preferences;
    RecentFiles& recent;
    TimeBilling& timeBilling;
    Prompter& prompter;
    // The Help menu's outside programs; without it the Help entries stay unusable.
    HelpLinks* help = nullptr;
};

// The main window: menus, toolbar, the tool strip with the billing clock, the five page tabs and
// the entry pages under them.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum Tab { TabPage1 = 0, TabPage2 = 1, TabSchedules = 2, TabNotes = 3, TabExtension = 4 };

    explicit MainWindow(const AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The entry pages, created one after another while the program starts.
    void createExtensionPage();
    void createLocationPage();
    void createNotesPage();
    void createSchedulesPage();
    void createPage1();
    // Page 2 is created when it is first shown or used.
    EntryPage* page2();

    // The special instructions of Schedules A and B, in front of the main window; OK brings the
    // schedules page back.
    void showSpecialInstructions();
    SpecialInstructionsPage* specialInstructions();

    EntryPage* page(int tab);
    Page1View* page1() const { return m_page1; }
    EntryPage* locationPage() const { return m_location; }
    SchedulesView* schedulesPage() const;
    QList<EntryPage*> entryPages() const;
    QTabBar* tabBar() const { return m_tabs; }

    // Shows the page of a tab as a click on it does.
    void showTab(int tab);
    int currentTab() const;

    // The Letters menu's commands: "Preparer..." and "Billing..." show the letter editor.
    void setLetterCommands(LetterCommands* letters);

    PreparerInfoDialog* preparerDialog() const { return m_preparerDialog; }
    DefaultDirectoriesDialog* directoriesDialog() const { return m_directoriesDialog; }
    CalculatorWindow* calculator() const { return m_calculator; }
    AboutBox* aboutBox() const { return m_about; }
    // The review of the return (File, Review Return, F7), docked under the pages.
    ReviewDock* reviewDock() const { return m_review; }

    // Goes to the field a review finding points at: its page tab in front, then the page shows the
    // field (EntryPage::focusPlace). Returns false when no page on screen has that field.
    bool showPlace(const Place& place);

    PrintRunner* printRunner() const { return m_printRunner; }
    // The question before a return with errors prints; tests put their own answer in its place (the
    // window does not own it then).
    void setReviewGate(ReviewGate* gate) { m_gate = gate; }
    PrintDialog* printDialog() const { return m_printDialog; }
    BatchWindow* batchWindow() const { return m_batch; }
    // The tag of the entry page shown now ("page1", "locations", ...), for "Print Current Page".
    QString activePageTag() const;

    // The way out: the save question when the return is changed, then the confirmation. Returns
    // whether the window closes.
    bool requestExit();
    // Ends the start-up: 640 x 480, centred, the start-up title, page 1 shown, the window enabled.
    void finishStartUp();

    QCheckBox* clockBox() const { return m_clockBox; }
    QLabel* clockLabel() const { return m_clockLabel; }
    QLabel* billingLabel() const { return m_billingLabel; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool confirmExit();
    void createMenus();
    void createToolBar();
    void createReview();
    QWidget* createToolStrip();
    void refreshRecentFiles();
    void refreshClock();
    void afterReset();
    void addPage(EntryPage* page, int tab);
    void editAction(int which);
    void runBusy(const std::function<void()>& command);
    void createPrinting();

    AppContext m_ctx;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QList<EntryPage*> m_pages; // by tab, some created later
    Page1View* m_page1 = nullptr;
    EntryPage* m_location = nullptr;
    QCheckBox* m_clockBox = nullptr;
    QLabel* m_clockLabel = nullptr;
    QLabel* m_billingLabel = nullptr;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
    PreparerInfoDialog* m_preparerDialog = nullptr;
    DefaultDirectoriesDialog* m_directoriesDialog = nullptr;
    CalculatorWindow* m_calculator = nullptr;
    AboutBox* m_about = nullptr;
    SpecialInstructionsPage* m_specialInstructions = nullptr;
    ReviewDock* m_review = nullptr;
    std::unique_ptr<ReviewGate> m_qtGate;
    ReviewGate* m_gate = nullptr;
    PrintRunner* m_printRunner = nullptr;
    PrintDialog* m_printDialog = nullptr;
    BatchWindow* m_batch = nullptr;
    bool m_exiting = false;
    bool m_closing = false;
};

} // namespace korva

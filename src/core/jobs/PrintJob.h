#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace korva {

class PrintSurface;
class Prompter;
struct MergeSources;
struct Return;

// The most copies one print job makes, in the print dialog and on the command line: enough for any
// office, and a mistyped 1000 is refused instead of tying up the printer for hours.
constexpr int MaxCopies = 99;

// The steps of a print job. The extension step prints the extension request and, on a sheet of its
// own, its instructions.
enum class PrintStep { Page1, Page2, Schedules, Extension, PrepNotes, FormLetter, BillingLetter, PaymentVoucher };

// What a step draws with: the print document, the return and what the letters' merge fields draw on.
// A renderer that fails tells its message through the prompter and returns false.
struct StepContext
{
    PrintSurface& surface;
    const Return& ret;
    Prompter& prompter;
    const MergeSources& letters;
};

// One step of the print job. printSteps() lists them in the fixed order in which "Print Selected
// Pages" runs them; a new step joins the job (the print dialog's check box of its name, "Print
// Current Page" on its entry page, korva-cli print --pages) with a value of PrintStep and one entry
// in that table.
struct PrintStepEntry
{
    PrintStep step;
    QString name;    // on the command line and in the print dialog: page1, page2, schedules, notes, letter, ...
    QString pageTag; // the entry page whose "Print Current Page" prints the step; empty: none
    QString status;  // the status box's line: "Printing Page 1"
    bool (*run)(const StepContext& context);
};
const QList<PrintStepEntry>& printSteps();
// The entry of a step, or of a name (trimmed, any case); null when there is none.
const PrintStepEntry* stepEntry(PrintStep step);
const PrintStepEntry* stepEntry(const QString& name);

// "Print All Pages": page 1, page 2, the schedules, the payment voucher, then the notes page when
// it is included.
QList<PrintStep> allPagesSteps(bool includePrepNotes);
// "Print Selected Pages": the chosen steps in the job's fixed order.
QList<PrintStep> selectedPagesSteps(const QList<PrintStep>& chosen);
// "Print Current Page": the step of the active entry page by its tag (trimmed); none for any other page.
QList<PrintStep> currentPageSteps(const QString& pageTag);

// The status line of a step ("Printing Page 1").
QString stepStatusText(PrintStep step);
// The step's name on the command line (page1, page2, schedules, extension, notes, letter, billing,
// voucher).
QString stepName(PrintStep step);
bool stepFromName(const QString& name, PrintStep& step);

// What the print dialog chose.
enum class PrintSelection { None, AllPages, CurrentPage, SelectedPages };
struct PrintChoice
{
    PrintSelection selection = PrintSelection::None;
    bool includePrepNotes = false; // "Print All Pages" with "Include Prep Notes"
    QString currentPageTag;        // "Print Current Page": the tag of the active entry page
    QList<PrintStep> chosen;       // "Print Selected Pages": the checked boxes
    int copies = 1;
};
// The steps of one copy; none when no option is selected.
QList<PrintStep> stepsFor(const PrintChoice& choice);

// The copies field: its numeric value (text that is not a whole number counts as 0); the text the up
// and down controls write back, a number with a leading blank (" 2"), up no further than MaxCopies,
// down no further than " 0".
int copiesValue(const QString& text);
QString copiesUp(const QString& text);
QString copiesDown(const QString& text);

// Draws the steps of every copy onto one document, the whole sequence once per copy, with a page
// break after each step; a renderer that fails has told its message and the job goes on. Before
// each step the job asks whether it was cancelled (the status box's Cancel); then every page drawn
// so far stays and nothing more is printed. Returns the number of steps whose page was drawn whole.
struct PrintJobHooks
{
    std::function<bool()> cancelled;                 // may be empty
    std::function<void(int copy)> copyStarted;       // may be empty
    std::function<void(const QString& status)> step; // may be empty
};
// The letters' merge fields draw on the return, the preparer's profile and the date in letterSources
// (its return is always ret); without them, on the return and today's date alone.
int runPrintJob(PrintSurface& surface, const Return& ret, Prompter& prompter, const QList<PrintStep>& steps, int copies,
                const PrintJobHooks& hooks = {});
int runPrintJob(PrintSurface& surface, const Return& ret, Prompter& prompter, const QList<PrintStep>& steps, int copies,
                const PrintJobHooks& hooks, const MergeSources& letterSources);

} // namespace korva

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

// The steps of a print job, in the fixed order in which "Print Selected Pages" runs them.
enum class PrintStep { Page1, Page2, Schedules, PrepNotes, FormLetter, BillingLetter, PaymentVoucher };

// "Print All Pages": page 1, page 2, the schedules, the payment voucher, then the notes page when
// it is included.
QList<PrintStep> allPagesSteps(bool includePrepNotes);
// "Print Selected Pages": the chosen steps in the job's fixed order.
QList<PrintStep> selectedPagesSteps(const QList<PrintStep>& chosen);

// The status line of a step ("Printing Page 1").
QString stepStatusText(PrintStep step);
// The step's name on the command line (page1, page2, schedules, notes, letter, billing, voucher).
QString stepName(PrintStep step);
bool stepFromName(const QString& name, PrintStep& step);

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
int runPrintJob(PrintSurface& surface, const Return& ret, Prompter& prompter, const QList<PrintStep>& steps, int copies,
                const PrintJobHooks& hooks = {});
int runPrintJob(PrintSurface& surface, const Return& ret, Prompter& prompter, const QList<PrintStep>& steps, int copies,
                const PrintJobHooks& hooks, const MergeSources& letterSources);

} // namespace korva

/*
 * Defines the ordered table of print steps and runs a list of them onto a print surface. Each
 * entry ties a step to its lower-case name, its page tag, the status text shown while it prints,
 * and a function that renders it. Lookups, the step lists for each print choice and the job loop
 * all go through this one table. The copies helpers parse and step the text of the copies field.
 */
#include "core/jobs/PrintJob.h"

#include "core/letters/LetterLayout.h"
#include "core/letters/MergeFields.h"
#include "core/print/ExtensionRenderer.h"
#include "core/print/NotesPageRenderer.h"
#include "core/print/Page1Renderer.h"
#include "core/print/Page2Renderer.h"
#include "core/print/PaymentVoucherRenderer.h"
#include "core/print/PrintSurface.h"
#include "core/print/SchedulesRenderer.h"

#include <algorithm>

namespace korva {

const QList<PrintStepEntry>& printSteps()
{
    // The table is built once and returned by reference, so stepEntry can hand out pointers into
    // it. Its order is the order in which selected pages print.
    static const QList<PrintStepEntry> steps = {
        {PrintStep::Page1, QStringLiteral("page1"), QStringLiteral("page1"), QStringLiteral("Printing Page 1"),
         [](const StepContext& c) { return PrintPage1(c.surface, c.ret, c.prompter); }},
        {PrintStep::Page2, QStringLiteral("page2"), QStringLiteral("page2"), QStringLiteral("Printing Page 2"),
         [](const StepContext& c) { return PrintPage2(c.surface, c.ret, c.prompter); }},
        {PrintStep::Schedules, QStringLiteral("schedules"), QStringLiteral("schedules"),
         QStringLiteral("Printing Schedules"),
         [](const StepContext& c) { return PrintSchedules(c.surface, c.ret, c.prompter); }},
        {PrintStep::Extension, QStringLiteral("extension"), QStringLiteral("extension"),
         QStringLiteral("Printing Extension"),
         [](const StepContext& c) { return PrintExtension(c.surface, c.ret, c.prompter); }},
        {PrintStep::PrepNotes, QStringLiteral("notes"), QStringLiteral("general notes"),
         QStringLiteral("Printing Prep Notes"),
         [](const StepContext& c) { return PrintNotesPage(c.surface, c.ret, c.prompter); }},
        {PrintStep::FormLetter, QStringLiteral("letter"), QString(), QStringLiteral("Printing Form Letter"),
         [](const StepContext& c) {
             // Letter steps have no page tag, so the current-page choice never picks them; their
             // fields merge from c.letters.
             return PrintLetter(c.surface, c.ret.letters, LetterType::Preparer, c.letters, c.prompter);
         }},
        {PrintStep::BillingLetter, QStringLiteral("billing"), QString(), QStringLiteral("Printing Billing Letter"),
         [](const StepContext& c) {
             return PrintLetter(c.surface, c.ret.letters, LetterType::Billing, c.letters, c.prompter);
         }},
        {PrintStep::PaymentVoucher, QStringLiteral("voucher"), QString(), QStringLiteral("Printing Payment Voucher"),
         [](const StepContext& c) { return PrintPaymentVoucher(c.surface, c.ret, c.prompter); }},
    };
    return steps;
}

const PrintStepEntry* stepEntry(PrintStep step)
{
    for (const PrintStepEntry& e : printSteps()) {
        if (e.step == step)
            return &e;
    }
    return nullptr;
}

const PrintStepEntry* stepEntry(const QString& name)
{
    // Blanks and case are ignored to match the lower-case names, so "Page1 " finds Page1.
    const QString wanted = name.trimmed().toLower();
    for (const PrintStepEntry& e : printSteps()) {
        if (e.name == wanted)
            return &e;
    }
    return nullptr;
}

QList<PrintStep> allPagesSteps(bool includePrepNotes)
{
    // This order differs from the table: the voucher comes before the optional prep notes, and the
    // extension and letters are never included.
    QList<PrintStep> steps{PrintStep::Page1, PrintStep::Page2, PrintStep::Schedules, PrintStep::PaymentVoucher};
    if (includePrepNotes)
        steps.append(PrintStep::PrepNotes);
    return steps;
}

QList<PrintStep> selectedPagesSteps(const QList<PrintStep>& chosen)
{
    QList<PrintStep> steps;
    // Walking the table, not chosen, puts the steps in table order and drops duplicates.
    for (const PrintStepEntry& e : printSteps()) {
        if (chosen.contains(e.step))
            steps.append(e.step);
    }
    return steps;
}

QList<PrintStep> currentPageSteps(const QString& pageTag)
{
    const QString tag = pageTag.trimmed();
    // The tag is trimmed but matched with case. A blank or unknown tag prints nothing.
    if (tag.isEmpty())
        return {};
    for (const PrintStepEntry& e : printSteps()) {
        if (e.pageTag == tag)
            return {e.step};
    }
    return {};
}

QString stepStatusText(PrintStep step)
{
    const PrintStepEntry* e = stepEntry(step);
    return e ? e->status : QString();
}

QString stepName(PrintStep step)
{
    const PrintStepEntry* e = stepEntry(step);
    return e ? e->name : QString();
}

bool stepFromName(const QString& name, PrintStep& step)
{
    const PrintStepEntry* e = stepEntry(name);
    if (!e)
        return false;
    step = e->step;
    return true;
}

QList<PrintStep> stepsFor(const PrintChoice& choice)
{
    switch (choice.selection) {
    case PrintSelection::AllPages:
        return allPagesSteps(choice.includePrepNotes);
    case PrintSelection::CurrentPage:
        return currentPageSteps(choice.currentPageTag);
    case PrintSelection::SelectedPages:
        return selectedPagesSteps(choice.chosen);
    case PrintSelection::None:
        break;
    }
    return {};
}

int copiesValue(const QString& text)
{
    bool ok = false;
    // Text that is not a whole number, blank included, gives 0.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

namespace {

// A number as the copies field shows it: a blank where a minus sign would stand (" 2").
QString copiesText(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

} // namespace

QString copiesUp(const QString& text)
{
    // The count stops at MaxCopies: "abc" reads as 0 and becomes " 1", and " 3" becomes " 4".
    return copiesText(std::min(copiesValue(text) + 1, MaxCopies));
}

QString copiesDown(const QString& text)
{
    const int n = copiesValue(text);
    // The count never goes below zero: " 0" and negative values give " 0", and " 5" gives " 4".
    return copiesText(n <= 0 ? 0 : n - 1);
}

int runPrintJob(PrintSurface& surface, const Return& ret, Prompter& prompter, const QList<PrintStep>& steps, int copies,
                const PrintJobHooks& hooks)
{
    // Letters merge from this return alone, with no second source and today's date.
    return runPrintJob(surface, ret, prompter, steps, copies, hooks, MergeSources{&ret, nullptr, QDate::currentDate()});
}

int runPrintJob(PrintSurface& surface, const Return& ret, Prompter& prompter, const QList<PrintStep>& steps, int copies,
                const PrintJobHooks& hooks, const MergeSources& letterSources)
{
    MergeSources sources = letterSources;
    // The return pointer is replaced by the one being printed, whatever the caller passed.
    sources.ret = &ret;
    const StepContext context{surface, ret, prompter, sources};
    int drawn = 0;
    for (int copy = 1; copy <= copies; ++copy) {
        if (hooks.copyStarted)
            hooks.copyStarted(copy);
        for (PrintStep step : steps) {
            // Cancelling is checked before each step, so a job stops between pages and returns the
            // count drawn so far.
            if (hooks.cancelled && hooks.cancelled())
                return drawn;
            const PrintStepEntry* entry = stepEntry(step);
            // A step with no entry is skipped and gets no page break.
            if (!entry)
                continue;
            if (hooks.step)
                hooks.step(entry->status);
            // A letter step ends with this page break too: one new sheet after each letter.
            if (entry->run(context))
                ++drawn;
            // The break follows every known step, even one that drew nothing. Two copies of three
            // steps that all draw return 6.
            surface.newPage();
        }
    }
    return drawn;
}

} // namespace korva

#include "core/jobs/PrintJob.h"

#include "core/letters/LetterLayout.h"
#include "core/letters/MergeFields.h"
#include "core/print/NotesPageRenderer.h"
#include "core/print/Page1Renderer.h"
#include "core/print/Page2Renderer.h"
#include "core/print/PaymentVoucherRenderer.h"
#include "core/print/PrintSurface.h"
#include "core/print/SchedulesRenderer.h"

namespace korva {

namespace {

constexpr PrintStep FixedOrder[] = {PrintStep::Page1,         PrintStep::Page2,      PrintStep::Schedules,
                                    PrintStep::PrepNotes,     PrintStep::FormLetter, PrintStep::BillingLetter,
                                    PrintStep::PaymentVoucher};

bool runStep(PrintStep step, PrintSurface& s, const Return& ret, Prompter& prompter, const MergeSources& sources)
{
    switch (step) {
    case PrintStep::Page1:
        return PrintPage1(s, ret, prompter);
    case PrintStep::Page2:
        return PrintPage2(s, ret, prompter);
    case PrintStep::Schedules:
        return PrintSchedules(s, ret, prompter);
    case PrintStep::PrepNotes:
        return PrintNotesPage(s, ret, prompter);
    case PrintStep::FormLetter:
        return PrintLetter(s, ret.letters, LetterType::Preparer, sources, prompter);
    case PrintStep::BillingLetter:
        return PrintLetter(s, ret.letters, LetterType::Billing, sources, prompter);
    case PrintStep::PaymentVoucher:
        return PrintPaymentVoucher(s, ret, prompter);
    }
    return false;
}

} // namespace

QList<PrintStep> allPagesSteps(bool includePrepNotes)
{
    QList<PrintStep> steps{PrintStep::Page1, PrintStep::Page2, PrintStep::Schedules, PrintStep::PaymentVoucher};
    if (includePrepNotes)
        steps.append(PrintStep::PrepNotes);
    return steps;
}

QList<PrintStep> selectedPagesSteps(const QList<PrintStep>& chosen)
{
    QList<PrintStep> steps;
    for (PrintStep step : FixedOrder) {
        if (chosen.contains(step))
            steps.append(step);
    }
    return steps;
}

QString stepStatusText(PrintStep step)
{
    switch (step) {
    case PrintStep::Page1:
        return QStringLiteral("Printing Page 1");
    case PrintStep::Page2:
        return QStringLiteral("Printing Page 2");
    case PrintStep::Schedules:
        return QStringLiteral("Printing Schedules");
    case PrintStep::PrepNotes:
        return QStringLiteral("Printing Prep Notes");
    case PrintStep::FormLetter:
        return QStringLiteral("Printing Form Letter");
    case PrintStep::BillingLetter:
        return QStringLiteral("Printing Billing Letter");
    case PrintStep::PaymentVoucher:
        return QStringLiteral("Printing Payment Voucher");
    }
    return {};
}

QString stepName(PrintStep step)
{
    switch (step) {
    case PrintStep::Page1:
        return QStringLiteral("page1");
    case PrintStep::Page2:
        return QStringLiteral("page2");
    case PrintStep::Schedules:
        return QStringLiteral("schedules");
    case PrintStep::PrepNotes:
        return QStringLiteral("notes");
    case PrintStep::FormLetter:
        return QStringLiteral("letter");
    case PrintStep::BillingLetter:
        return QStringLiteral("billing");
    case PrintStep::PaymentVoucher:
        return QStringLiteral("voucher");
    }
    return {};
}

bool stepFromName(const QString& name, PrintStep& step)
{
    for (PrintStep s : FixedOrder) {
        if (stepName(s) == name.trimmed().toLower()) {
            step = s;
            return true;
        }
    }
    return false;
}

int runPrintJob(PrintSurface& surface, const Return& ret, Prompter& prompter, const QList<PrintStep>& steps, int copies,
                const PrintJobHooks& hooks)
{
    return runPrintJob(surface, ret, prompter, steps, copies, hooks, MergeSources{&ret, nullptr, QDate::currentDate()});
}

int runPrintJob(PrintSurface& surface, const Return& ret, Prompter& prompter, const QList<PrintStep>& steps, int copies,
                const PrintJobHooks& hooks, const MergeSources& letterSources)
{
    MergeSources sources = letterSources;
    sources.ret = &ret;
    int drawn = 0;
    for (int copy = 1; copy <= copies; ++copy) {
        if (hooks.copyStarted)
            hooks.copyStarted(copy);
        for (PrintStep step : steps) {
            if (hooks.cancelled && hooks.cancelled())
                return drawn;
            if (hooks.step)
                hooks.step(stepStatusText(step));
            // A letter step ends with this page break too: one new sheet after each letter.
            if (runStep(step, surface, ret, prompter, sources))
                ++drawn;
            surface.newPage();
        }
    }
    return drawn;
}

} // namespace korva

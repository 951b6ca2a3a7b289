// Start-up to the main window shown, the one-second wait left out (budget 300 ms).
#include "core/platform/Prompter.h"
#include "gui/app/StartUp.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace korva;

namespace {

// Only start() is timed: building the options and the Application and destroying it run with
// timing paused. Each run gets its own lock file (lock1, lock2, …), so no two runs share one. The
// wait is a no-op, which leaves the one-second pause out.
void BM_StartUpToTheMainWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    CollectingPrompter prompter;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Application::Options o;
        o.settingsPath = dir.filePath(QStringLiteral("KORVA.INI"));
        o.programDirectory = dir.path() + QLatin1Char('/');
        o.lockPath = dir.filePath(QStringLiteral("lock%1").arg(++run));
        o.wait = [](int) {};
        o.prompter = &prompter;
        auto app = std::make_unique<Application>(o);
        state.ResumeTiming();
        if (!app->start())
            state.SkipWithError("the program did not start");
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

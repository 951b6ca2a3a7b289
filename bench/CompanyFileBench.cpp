// Loading and saving a company file whose 20182 items are all filled, against a plain line scan of
// the same bytes measured in the same run; and the conversion of 200 prior-year files.
#include "Fixtures.h"
#include "core/document/BatchConversion.h"
#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/files/ReturnFileWriter.h"
#include "core/platform/Prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

using namespace korva;
using namespace korva::test;

namespace {

using Clock = std::chrono::steady_clock;

// Every item of the file filled: the schedules of all ten locations, notes, letters.
QByteArray filledFile()
{
    return currentFile(filledReturn(), 0.75);
}

// The plain line scan: open the file and read it line by line with the standard library.
qint64 lineScan(const QString& path)
{
    // Binary mode and std::getline split only at '\n', so a "\r\n" line keeps its '\r'. If the
    // file does not open, the loop never runs and the count is 0.
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::string line;
    qint64 lines = 0;
    while (std::getline(in, line)) {
        // Passing each line's data to DoNotOptimize stops the compiler from dropping the reads,
        // which are the work being measured.
        benchmark::DoNotOptimize(line.data());
        ++lines;
    }
    return lines;
}

// The same with Qt's line reader, for comparison.
qint64 qtLineScan(const QString& path)
{
    // Unlike lineScan, this returns -1 when the file cannot be opened. readLine keeps the newline,
    // and a last line without one still counts.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 lines = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        benchmark::DoNotOptimize(line.constData());
        ++lines;
    }
    return lines;
}

// The reference for the load and save ratios is the fastest of 30 scans, so one slow run does not
// inflate it. It starts at 1e9 seconds so that the first scan always replaces it.
double bestScanSeconds(const QString& path)
{
    double best = 1e9;
    for (int i = 0; i < 30; ++i) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(lineScan(path));
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

// x_line_scan is the mean time per iteration over the best scan. For example, 300 iterations
// taking 0.6 s are 2 ms each; with a 0.5 ms scan the ratio is 4.
void setRatio(benchmark::State& state, double seconds, double scan)
{
    state.counters["scan_us"] = scan * 1e6;
    state.counters["x_line_scan"] = seconds / double(state.iterations()) / scan;
}

void BM_PlainLineScan(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("filled.D18");
    writeBytes(path, filledFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(lineScan(path));
    // Throughput is file size times iterations; the file is written once, before the loop.
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_PlainLineScan)->Unit(benchmark::kMicrosecond);

void BM_QtLineScan(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("filled.D18");
    writeBytes(path, filledFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(qtLineScan(path));
}
BENCHMARK(BM_QtLineScan)->Unit(benchmark::kMicrosecond);

void BM_LoadFilledReturn(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("filled.D18");
    writeBytes(path, filledFile());
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    // The reference scan runs before the timed loop, on the same bytes the loop opens.
    const double scan = bestScanSeconds(path);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const OpenResult r = OpenDispatcher(doc, path);
        // Only the open is added to the sum, so the status check and SkipWithError stay out of the
        // ratio.
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        if (r.status != OpenStatus::Loaded)
            state.SkipWithError("the file did not load");
    }
    setRatio(state, seconds, scan);
}
BENCHMARK(BM_LoadFilledReturn)->Unit(benchmark::kMicrosecond);

void BM_SaveFilledReturn(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("filled.D18");
    writeBytes(path, filledFile());
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    // The return is loaded once, untimed. Every iteration then writes over the same path, so after
    // the first pass the file holds the writer's own output.
    OpenDispatcher(doc, path);
    // The scan is measured on the fixture bytes before any write, so the ratio compares the save
    // with a scan of the loaded file.
    const double scan = bestScanSeconds(path);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (doc.writeFile(path) != WriteOutcome::Written)
            state.SkipWithError("the file was not written");
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    setRatio(state, seconds, scan);
}
BENCHMARK(BM_SaveFilledReturn)->Unit(benchmark::kMicrosecond);

// korva-cli convert of 200 prior-year files, each with all 2000 Schedule A rows to roll over.
void BM_Convert200PriorYearFiles(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("out");
    QStringList sources;
    const QByteArray prior = priorYearFile(filledReturn());
    for (int i = 0; i < 200; ++i) {
        // A width of 3 padded with '0' names the files client000.D17 to client199.D17; for
        // example, i = 7 gives client007.D17.
        sources.append(dir.filePath(QStringLiteral("client%1.D17").arg(i, 3, 10, QLatin1Char('0'))));
        writeBytes(sources.last(), prior);
    }
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    for (auto _ : state) {
        for (const QString& s : sources) {
            // OverwritePolicy::Always lets the second and third iterations replace the targets the
            // first one wrote, instead of keeping them and skipping the write.
            if (convertCompanyFile(doc, s, dir.filePath("out"), OverwritePolicy::Always).outcome !=
                ConversionOutcome::Written)
                state.SkipWithError("a file was not converted");
        }
    }
    // kIsRate divides by the measured time. For example, 3 iterations in 1.5 s give 600 / 1.5 =
    // 400 files per second.
    state.counters["files_per_second"] =
        benchmark::Counter(double(state.iterations()) * 200, benchmark::Counter::kIsRate);
}
// A fixed three iterations on wall-clock time, because one iteration already converts 200 files.
BENCHMARK(BM_Convert200PriorYearFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

namespace {
// Serialization into memory alone, with no file opened or written. The size is kept so that the
// result is not discarded.
void BM_SerializeOnly(benchmark::State& state)
{
    const Return r = filledReturn();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReturnFileWriter::serialize(r, 0.5).size());
}
BENCHMARK(BM_SerializeOnly)->Unit(benchmark::kMicrosecond);
} // namespace

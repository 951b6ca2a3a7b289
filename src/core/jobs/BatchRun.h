#pragma once

#include "core/document/BatchConversion.h"
#include "core/files/FileErrors.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace korva {

class ReturnDocument;
struct OpenResult;
struct Return;

// Opens a file of a batch as the open return without any question of its own: a prior-year file is
// imported, a file that another copy of the program has open opens as it was last saved. Only a
// return with unsaved changes is asked about first.
OpenResult openBatchFile(ReturnDocument& doc, const QString& path);

// What a batch tells while it runs, and how it is stopped between files.
struct BatchHooks
{
    // Before each file: its place in the batch (1 to count) and its path.
    std::function<void(int index, int count, const QString& path)> fileStarted;
    // Asked before each file; true stops the batch there.
    std::function<bool()> cancelled;
};

class Clock;

// Batch print: each file opened in turn as the open return, quietly (no import question, no question
// about a file another copy has open: it prints as it was last saved), then handed to printOne. A
// file that did not load is skipped, so the previous client's return is never printed under its
// name. printOne returns false to stop the batch (the user cancelled the print). With a review clock,
// each printed file is reviewed (today from that clock) and its errors counted; a finding never stops
// the batch.
struct BatchPrintResult
{
    QStringList printed;
    QList<int> errors; // with a review: the error count of each printed file, in the same order
    QStringList notLoaded;
    bool stopped = false; // cancelled between files, by the print, or at the save question
};
BatchPrintResult runBatchPrint(ReturnDocument& doc, const QStringList& paths,
                               const std::function<bool(const Return& ret, const QString& path)>& printOne,
                               const BatchHooks& hooks = {}, const Clock* review = nullptr);
// The summary at the end of a batch print: how many files were printed and, when they were reviewed,
// each one's error count; then the files that did not load. Empty when there is nothing to tell.
QString batchPrintReport(const BatchPrintResult& result);

// The PDF of one client of a batch printed without a printer: the client file's base name with
// ".pdf" in the folder, or the first free "name (2).pdf", "name (3).pdf" ... so that nothing already
// there, nor another client of the same name, is written over.
QString batchPdfPath(const QString& folder, const QString& clientFile);

// The PDF file name proposed for a return printed without a printer: the base name of its company file
// with ".pdf"; for a return without a file, its business name (characters that a file name cannot hold
// left out), else "Return".
QString proposedPdfName(const QString& clientFile, const QString& businessName);

// Batch import: each source loaded as a batch import loads it (a prior-year file imported and rolled
// over) and written as <destination>/<base name>.D18, asking before a target that exists is
// overwritten. A source that did not load writes nothing. A target that could not be written stops
// the batch there (the writer has told why); files already written stay written.
struct BatchImportResult
{
    QList<ConversionResult> files; // one per source handled, in order
    QStringList sources;           // their sources
    bool cancelled = false;
    bool failed = false; // stopped by an error: the destination unusable, or a target not written
    FileError error;     // the destination's error, when that was the cause
};
BatchImportResult runBatchImport(ReturnDocument& doc, const QStringList& sources, const QString& destination,
                                 const BatchHooks& hooks = {});
// The message of a destination that cannot take the files: "The Directory selected does not contain
// valid DC 2017 data." and the error.
QString batchImportErrorText(const FileError& error);
// What was left undone, for the message at the end of the batch: the sources that did not load and
// the targets another copy of the program has open; empty when there is nothing to tell.
QString batchImportReport(const BatchImportResult& result);

} // namespace korva

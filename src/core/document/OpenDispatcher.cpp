#include "core/document/OpenDispatcher.h"

#include "core/document/ReturnDocument.h"
#include "core/document/ReturnFileReader.h"
#include "core/files/FileErrors.h"
#include "core/files/ItemReader.h"
#include "core/files/ReturnFileLayout.h"
#include "core/platform/Prompter.h"
#include "core/settings/RecentFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace korva {

namespace {

const QString NotLoaded = QStringLiteral("Because of this error, no data was loaded.");

// The file could not be read as a company file: the open return is a new, empty return without a file.
void corrupted(ReturnDocument& doc, const FileError& error)
{
    doc.beginLoad();
    DocumentState& st = doc.state();
    st.CurrentFilePath.clear();
    st.ImportSourcePath.clear();
    st.MustSaveAs = false;
    doc.endLoad();
    doc.prompter().tell(
        fileErrorText(QStringLiteral("The file is either corrupted, outdated, or not a supported file type."), error,
                      NotLoaded),
        QStringLiteral("Incorrect or Corrupted File "));
}

bool askImport(ReturnDocument& doc)
{
    if (doc.state().BatchImportMode)
        return true;
    return doc.prompter().question(QStringLiteral("Do you wish to import 2017 data into 2018?"),
                                   QStringLiteral("Import Prior Year Data?"), Buttons::YesNoCancel,
                                   Answer::Cancel) == Answer::Yes;
}

// Whether the file is one that Save writes over once opened: this year's magic or the legacy layout's
// empty first item.
bool savedOver(const QByteArray& bytes)
{
    ItemReader in(bytes);
    QString magic;
    return in.readString(magic) && (magic == CurrentMagic || magic.isEmpty());
}

// Far more than any company file holds, letters included; a larger file is not read at all.
constexpr qint64 MaxFileSize = 256 * 1024 * 1024;

// Reads the whole file in one pass; the reading itself works on the bytes.
bool readFile(const QString& path, QByteArray& bytes, FileError& error)
{
    QFile file(path);
    const QFileInfo info(path);
    // Folders, devices and pipes are no company files, and a pipe would never end.
    if (info.exists() && !info.isFile()) {
        error = fileerror::pathAccess();
        return false;
    }
    if (info.size() > MaxFileSize) {
        error = fileerror::outOfMemory();
        return false;
    }
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        error = fileerror::fromErrno(errno, fileerror::pathAccess());
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = fileerror::deviceIo();
        return false;
    }
    return true;
}

OpenResult finish(ReturnDocument& doc, FileKind kind, const LoadResult& result)
{
    switch (result.status) {
    case LoadStatus::Loaded:
        doc.endLoad();
        return {kind, OpenStatus::Loaded};
    case LoadStatus::ReadFailed:
        corrupted(doc, result.error);
        return {kind, OpenStatus::Failed};
    case LoadStatus::PlaceFailed:
        break;
    }
    // What was placed stays. The file itself is whole, so the next Save asks for a name rather than
    // write the partial return over it.
    detail::finishLoad(doc);
    doc.state().MustSaveAs = true;
    doc.endLoad();
    doc.prompter().tell(
        fileErrorText(QStringLiteral("The input file was not successfully loaded."), result.error,
                      QStringLiteral("It is possible that some data from the file was successfully loaded, but at "
                                     "least one item was missed.")),
        QStringLiteral("File Data Not Successfully Loaded"));
    return {kind, OpenStatus::PartlyLoaded};
}

} // namespace

const char* fileKindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Current:
        return "current";
    case FileKind::PriorYear:
        return "prior-year";
    case FileKind::Legacy:
        return "legacy";
    case FileKind::Unrecognized:
        return "unrecognized";
    case FileKind::Unknown:
        break;
    }
    return "unknown";
}

OpenResult OpenDispatcher(ReturnDocument& doc, const QString& path)
{
    DocumentState& st = doc.state();
    if (st.Changed) {
        const Answer a =
            doc.prompter().question(QStringLiteral("Do you wish to save your work before opening another file?"),
                                    QStringLiteral("Save Your Changes?"), Buttons::YesNoCancel, Answer::Cancel);
        if (a == Answer::Cancel)
            return {FileKind::Unknown, OpenStatus::Declined};
        if (a == Answer::Yes && !doc.SaveAs())
            return {FileKind::Unknown, OpenStatus::Declined};
        if (a == Answer::No)
            st.Changed = false;
    }

    QByteArray bytes;
    FileError error;
    if (!readFile(path, bytes, error)) {
        doc.prompter().tell(fileErrorText(QStringLiteral("The file could not be opened."), error, NotLoaded),
                            QStringLiteral("File NOT Opened"));
        return {FileKind::Unknown, OpenStatus::Failed};
    }
    if (doc.recentFiles())
        doc.recentFiles()->AddRecentFile(path);

    // A file that Save writes over (this year's or the legacy layout) is locked before anything of it
    // reaches the open return; a prior-year file is only ever read.
    FileGuard& guard = doc.fileGuard();
    const bool writable = savedOver(bytes);
    const bool wasReadOnly = st.ReadOnly;
    if (writable) {
        const FileGuard::Access access = guard.claimForOpen(path, st.BatchImportMode);
        if (access == FileGuard::Access::Cancelled)
            return {FileKind::Unknown, OpenStatus::Declined};
        st.ReadOnly = access == FileGuard::Access::ReadOnly;
    } else {
        st.ReadOnly = false;
    }
    const OpenResult result = OpenDispatcherOnBytes(doc, path, bytes);
    switch (result.status) {
    case OpenStatus::Loaded:
    case OpenStatus::PartlyLoaded:
        if (writable)
            guard.opened(bytes);
        else
            guard.release();
        break;
    case OpenStatus::Declined:
        guard.dropClaim();
        st.ReadOnly = wasReadOnly;
        break;
    case OpenStatus::Failed:
        guard.dropClaim();
        st.ReadOnly = wasReadOnly;
        // An unreadable body leaves a new return without a file; an unknown magic leaves the open one.
        if (st.CurrentFilePath.isEmpty()) {
            guard.release();
            st.ReadOnly = false;
        }
        break;
    }
    return result;
}

OpenResult OpenDispatcherOnBytes(ReturnDocument& doc, const QString& path, const QByteArray& bytes)
{
    DocumentState& st = doc.state();
    ItemReader in(bytes);
    QString magic;
    if (!in.readString(magic)) {
        corrupted(doc, in.error());
        return {FileKind::Unknown, OpenStatus::Failed};
    }

    if (magic == CurrentMagic) {
        st.CurrentFilePath = path;
        const LoadResult r = ReturnFileReader(doc, in);
        if (r.status == LoadStatus::Loaded)
            st.MustSaveAs = false;
        return finish(doc, FileKind::Current, r);
    }
    if (magic == PriorYearMagic) {
        if (!askImport(doc))
            return {FileKind::PriorYear, OpenStatus::Declined};
        st.ImportSourcePath = path;
        st.MustSaveAs = true;
        st.CurrentFilePath = path;
        const OpenResult result = finish(doc, FileKind::PriorYear, PriorYearReader(doc, in));
        if (result.status == OpenStatus::Loaded && !st.BatchImportMode)
            doc.MarkChanged();
        return result;
    }
    if (magic.isEmpty()) {
        if (!askImport(doc))
            return {FileKind::Legacy, OpenStatus::Declined};
        st.ImportSourcePath = path;
        st.CurrentFilePath = path;
        return finish(doc, FileKind::Legacy, LegacyReader(doc, in));
    }
    doc.prompter().tell(QStringLiteral("Sorry, Unrecognizable File Format:\n\n") + path);
    return {FileKind::Unrecognized, OpenStatus::Failed};
}

} // namespace korva

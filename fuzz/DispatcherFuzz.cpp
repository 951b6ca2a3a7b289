// Feeds arbitrary bytes to the company-file dispatcher as a batch import would. Whatever the bytes,
// the dispatcher must end with a message or a loaded return, change tracking on again, and a loaded
// return must write and read back to the same record.
#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/files/ReturnFileWriter.h"
#include "core/platform/Prompter.h"

#include <cstdint>
#include <cstdlib>

using namespace korva;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CollectingPrompter prompter;
    static ReturnDocument doc(prompter);
    static ReturnDocument again(prompter);
    doc.state().BatchImportMode = true;
    again.state().BatchImportMode = true;
    prompter.clear();

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const OpenResult r = OpenDispatcherOnBytes(doc, QStringLiteral("/fuzz/input.D18"), bytes);
    if (!doc.state().TrackingEnabled)
        std::abort();
    if (r.status != OpenStatus::Loaded && r.status != OpenStatus::Declined && prompter.messages().isEmpty())
        std::abort(); // a failure must always be told

    if (r.status == OpenStatus::Loaded) {
        const QByteArray written = ReturnFileWriter::serialize(doc.record(), doc.state().ElapsedStored);
        if (OpenDispatcherOnBytes(again, QStringLiteral("/fuzz/again.D18"), written).status != OpenStatus::Loaded)
            std::abort();
        if (ReturnFileWriter::serialize(again.record(), again.state().ElapsedStored) != written)
            std::abort();
    }
    return 0;
}

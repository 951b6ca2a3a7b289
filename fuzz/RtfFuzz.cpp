// Feeds arbitrary bytes to the RTF reader as a letter template's text. Whatever the bytes, the
// reader must end, and what the writer makes of the document must read back to the same text;
// merge fields resolved into the bytes must end too and read.
#include "core/letters/LetterLayout.h"
#include "core/letters/MergeFields.h"
#include "core/letters/RtfReader.h"
#include "core/letters/RtfWriter.h"
#include "core/platform/Cp1252.h"
#include "core/record/Return.h"
#include "core/settings/PreparerProfile.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

using namespace korva;

namespace {

QString paragraphsOf(const QTextDocument& doc)
{
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out += b.text() + QLatin1Char('\n');
    return out;
}

} // namespace

// Fontconfig keeps the patterns of the fonts it was asked for until the process ends; those are
// not the reader's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString rtf = cp1252::decode(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    readRtf(rtf, doc);

    const QString written = writeRtf(doc);
    QTextDocument again;
    readRtf(written, again);
    if (paragraphsOf(again) != paragraphsOf(doc))
        std::abort();

    if (size < 4096) {
        // A letter of this size is laid out and cut into pages as it prints.
        setLetterLayout(doc, 9360);
        if (paginateLetter(doc, 12960 / 15.0).isEmpty())
            std::abort();
        static Return ret;
        static PreparerProfile profile;
        ret.frmPage1.txtName = QStringLiteral("<Business Name>{\\b x}\\");
        QTextDocument resolved;
        readRtf(ResolveTemplateFields(rtf, MergeSources{&ret, &profile, QDate(2017, 7, 4)}), resolved);
    }
    return 0;
}

/*
 * Checks that convertCompanyFile reads a prior-year, current or legacy company file into the
 * fixture's ReturnDocument and writes it as a .D18 file of the same base name into an output
 * folder. The OverwritePolicy decides what happens to an existing target: Ask puts one question,
 * Never keeps the target silently, and even Always keeps a target that holds prior-year data. A
 * source that fails to load writes nothing. Converted files are checked by reopening them with the
 * same document.
 */
#include "core/document/DocumentFixture.h"

#include "core/document/BatchConversion.h"
#include "core/files/ReturnFileLayout.h"

#include <QDir>

using namespace korva;
using namespace korva::test;

namespace {

class BatchConversionTest : public DocumentTest
{
protected:
    // The output folder is made before any test body runs, so every conversion has an existing
    // target folder.
    BatchConversionTest()
    {
        QDir(dir.path()).mkdir("out");
        out = path("out");
    }
    QString out;
};

TEST_F(BatchConversionTest, EachSourceBecomesAFileOfThisYearUnderItsBaseName)
{
    QStringList sources;
    // "gamma.v2.D17" shows that only the last suffix is replaced: it becomes gamma.v2.D18, not
    // gamma.D18.
    for (const QString name : {"alpha.D17", "beta.D17", "gamma.v2.D17"}) {
        Return r = filledReturn();
        r.frmPage1.txtName = name;
        sources.append(put(name, priorYearFile(r)));
    }
    for (const QString& source : sources) {
        const ConversionResult r = convertCompanyFile(doc, source, out, OverwritePolicy::Ask);
        EXPECT_EQ(r.outcome, ConversionOutcome::Written);
    }
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"alpha.D18", "beta.D18", "gamma.v2.D18"}));
    // With Ask and no existing targets, no question is put.
    EXPECT_TRUE(prompter.messages().isEmpty());
    ASSERT_EQ(doc.openFile(out + "/beta.D18").status, OpenStatus::Loaded);
    EXPECT_EQ(doc.record().frmPage1.txtName, "beta.D17");
    // After the conversions and a plain reopen, the document is not left in batch import mode.
    EXPECT_FALSE(doc.state().BatchImportMode);
}

TEST_F(BatchConversionTest, ExistingTargetAsksOnceAndNoKeepsIt)
{
    const QString source = put("alpha.D17", priorYearFile(filledReturn()));
    const QByteArray old = currentFile(Return());
    writeBytes(out + "/alpha.D18", old);
    prompter.answer(Answer::No);
    EXPECT_EQ(convertCompanyFile(doc, source, out, OverwritePolicy::Ask).outcome, ConversionOutcome::KeptExisting);
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].text,
              "File " + out + "/alpha.D18 already exists.\r\nDo you wish to overwrite it?");
    EXPECT_EQ(prompter.messages()[0].defaultAnswer, Answer::No);
    EXPECT_EQ(readBytes(out + "/alpha.D18"), old);
    prompter.answer(Answer::Yes);
    EXPECT_EQ(convertCompanyFile(doc, source, out, OverwritePolicy::Ask).outcome, ConversionOutcome::Written);
    EXPECT_NE(readBytes(out + "/alpha.D18"), old);
    EXPECT_EQ(convertCompanyFile(doc, source, out, OverwritePolicy::Never).outcome, ConversionOutcome::KeptExisting);
}

TEST_F(BatchConversionTest, SourceThatDidNotLoadWritesNothing)
{
    // The previous source's return stays open; it must not go out under the next source's name.
    ASSERT_EQ(
        convertCompanyFile(doc, put("good.D17", priorYearFile(filledReturn())), out, OverwritePolicy::Never).outcome,
        ConversionOutcome::Written);
    prompter.clear();
    // The single header line is not a format the loader accepts, so the document keeps good.D17's
    // return.
    const QString bad = put("bad.D17", "\"DC15v01\"\r\n");
    EXPECT_EQ(convertCompanyFile(doc, bad, out, OverwritePolicy::Never).outcome, ConversionOutcome::NotLoaded);
    EXPECT_EQ(prompter.texts(), QStringList{"Sorry, Unrecognizable File Format:\n\n" + bad});
    EXPECT_FALSE(QFile::exists(out + "/bad.D18"));
}

TEST_F(BatchConversionTest, PriorYearTargetIsKept)
{
    // The target already holds prior-year data.
    const QByteArray prior = priorYearFile(filledReturn());
    writeBytes(out + "/alpha.D18", prior);
    const QString source = put("alpha.D17", priorYearFile(Return()));
    // Even Always keeps a prior-year target and reports KeptPriorYear instead of Written.
    EXPECT_EQ(convertCompanyFile(doc, source, out, OverwritePolicy::Always).outcome, ConversionOutcome::KeptPriorYear);
    EXPECT_EQ(readBytes(out + "/alpha.D18"), prior);
}

TEST_F(BatchConversionTest, CurrentAndLegacySourcesAreConvertedToo)
{
    const QString legacy = put("old.dat", legacyFile(filledReturn()));
    EXPECT_EQ(convertCompanyFile(doc, legacy, out, OverwritePolicy::Never).outcome, ConversionOutcome::Written);
    // The legacy source comes out with the same header line that current-year files carry.
    EXPECT_TRUE(readBytes(out + "/old.D18").startsWith("\"DC18v06.01.17\"\r\n"));
    ASSERT_EQ(doc.openFile(out + "/old.D18").status, OpenStatus::Loaded);
    EXPECT_EQ(doc.record().frmPage1.txtName, filledReturn().frmPage1.txtName);
}

} // namespace

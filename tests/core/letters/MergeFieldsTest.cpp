/*
 * Checks how merge fields such as <Business Name> in a letter's RTF are replaced with values from
 * a Return, a PreparerProfile and a date. The fixture fills both sources with known values, so
 * each of the 26 field names maps to one expected string. Names must match exactly, and everything
 * else stays as written. Values are expected as plain text that readRtf shows literally, and they
 * are never searched for fields again. The shipped default templates must fill in completely.
 */
#include "core/letters/MergeFields.h"
#include "LetterFixture.h"
#include "ScriptedPrompter.h"
#include "core/letters/LetterTemplate.h"
#include "core/letters/RtfReader.h"
#include "core/platform/ProgramPaths.h"
#include "core/settings/PreparerProfile.h"

#include <QCoreApplication>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

class MergeFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Page1& p = ret.frmPage1;
        p.txtName = "ACME LLC";
        p.txtPrincipalDCBusinessAddress = "1200 K Street NW";
        p.txtBusinessAddress2 = "Suite 300";
        p.txtBusinessCity = "Washington";
        p.txtBusinessState = "DC";
        p.txtZipCode2 = "20005";
        p.txtZipCode2plus4 = "1234";
        p.txtMailingAddress = "PO Box 77";
        p.txtMailingAddress2 = "Attn: Pat";
        p.txtCity = "Bethesda";
        p.txtState = "MD";
        p.txtZipCode1 = "20814";
        ret.clock.lblClockTime = "01:30";
        ret.clock.lblBillings = "$112.50";
        // The last field, Total Taxes Due, is shown as "$1,234.00" from this grid cell.
        ret.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(15), ComputationGrid::ColumnB) = "1,234.00";
        profile.preparer = "Pat Preparer";
        profile.company = "Brick Tax Services";
        profile.address1 = "10 Main St";
        profile.address2 = "Floor 2";
        profile.cityStateZip = "Arlington, VA 22201";
        profile.phone = "(703) 555-0100";
        // A rate of "75" is expected under <Charge Rate> as "$75.00".
        profile.billingRate = "75";
    }
    // The date is fixed at July 4, 2017, which gives a tax year of 2018, a current year of 2017,
    // and due dates of July 31 2017 and October 31, 2017.
    MergeSources sources() const { return {&ret, &profile, QDate(2017, 7, 4)}; }

    Return ret;
    PreparerProfile profile;
};

TEST_F(MergeFieldsTest, EveryFieldHasItsValue)
{
    // Values follow the order of MergeFieldNames; only the first, twelfth and last names are
    // checked by name.
    const QStringList values{"ACME LLC",
                             "1200 K Street NW",
                             "Suite 300",
                             "Washington",
                             "DC",
                             "20005",
                             "PO Box 77",
                             "Attn: Pat",
                             "Bethesda",
                             "MD",
                             "20814",
                             "$75.00",
                             "01:30",
                             "$112.50",
                             "July 4, 2017",
                             "Pat Preparer",
                             "Brick Tax Services",
                             "10 Main St",
                             "Floor 2",
                             "Arlington, VA 22201",
                             "(703) 555-0100",
                             "July 31 2017",
                             "October 31, 2017",
                             "2018",
                             "2017",
                             "$1,234.00"};
    const QStringList& names = MergeFieldNames();
    ASSERT_EQ(names.size(), 26);
    EXPECT_EQ(names.first(), "Business Name");
    EXPECT_EQ(names[11], "Charge Rate");
    EXPECT_EQ(names.last(), "Total Taxes Due");
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(ResolveTemplateFields("<" + names[i] + ">", sources()), values[i]);
    }
    // A rate that is not a number is shown as typed; text fields are taken as entered.
    profile.billingRate = "by agreement";
    ret.frmPage1.txtName = "  acme llc ";
    EXPECT_EQ(ResolveTemplateFields("<Charge Rate>|<Business Name>", sources()), "by agreement|  acme llc ");
}

TEST_F(MergeFieldsTest, ResolutionReplacesFieldsAndLeavesEverythingElse)
{
    const struct
    {
        // Unknown names and a different case stay as written. In "<<Tax Year>>" only the inner
        // pair is a field, and a "<" with no ">" stays.
        QString in, out;
    } cases[] = {
        {"Dear <Business Name>,", "Dear ACME LLC,"},
        {"<Tax Due Date> and <Tax Extension Date>", "July 31 2017 and October 31, 2017"},
        {"<Tax Year>/<Current Year>", "2018/2017"},
        {"<Unknown Field> <business name> <Business Name>", "<Unknown Field> <business name> ACME LLC"},
        {"a < b and <<Tax Year>>", "a < b and <2018>"},
        {"no end <Business Name", "no end <Business Name"},
        // A field split by a formatting change inside its name is not that field.
        {"<Business {\\b Name}>", "<Business {\\b Name}>"},
        // Right after a control word the value is set off by the blank that ends the word.
        {"{\\b<Tax Year>}{\\fs24<Tax Year>}", "{\\b 2018}{\\fs24 2018}"},
        {"\\\\<Tax Year>", "\\\\2018"},
    };
    // After \b a blank is needed, since \b2018 would read as \b with the parameter 2018. Two
    // backslashes are an escaped backslash, not a control word, so no blank is added there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(ResolveTemplateFields(c.in, sources()), c.out);
    }
}

TEST_F(MergeFieldsTest, ValuesAreWrittenAsTextAndNeverSearchedAgain)
{
    ret.frmPage1.txtName = QString("{\\b x} <Tax Year> \\par caf") + QChar(0xE9) + " " + QChar(0x0416);
    const QString resolved = ResolveTemplateFields("{\\rtf1\\uc2 Dear <Business Name>, <Tax Year>}", sources());
    QTextDocument doc;
    readRtf(resolved, doc);
    EXPECT_EQ(doc.toPlainText(), "Dear " + ret.frmPage1.txtName + ", 2018");
    EXPECT_EQ(formatAt(doc.begin(), "x}").fontWeight(), QFont::Normal);

    // Many "<" before one ">" are looked at once each.
    const QString many = QString(200000, '<') + "Tax Year>" + QString(200000, 'x');
    // Only the last "<" begins the field. A scan restarting at each "<" would cross 200,000
    // characters 200,000 times.
    EXPECT_EQ(ResolveTemplateFields(many, sources()), QString(199999, '<') + "2018" + QString(200000, 'x'));

    // Values that hold brackets end the resolution all the same.
    ret.frmPage1.txtName = "<Business Name><Business Name>";
    // The field names inside the value stay, so resolution ends instead of expanding without
    // limit.
    EXPECT_EQ(ResolveTemplateFields("<Business Name>!", sources()), "<Business Name><Business Name>!");
}

} // namespace

namespace {

// The default templates shipped beside the program: both load without a message, use only merge
// fields the program knows, and fill in to a complete letter.
TEST_F(MergeFieldsTest, DefaultTemplatesBesideTheProgramFillInCompletely)
{
    for (LetterType type : {LetterType::Preparer, LetterType::Billing}) {
        ScriptedPrompter prompter;
        LetterMargins margins;
        // Each template is loaded from the program's folder by its default name.
        const QString rtf = LoadLetter(
            joinPath(QCoreApplication::applicationDirPath(), letter::defaultTemplateName(type)), margins, prompter);
        EXPECT_TRUE(prompter.messages().isEmpty());
        EXPECT_EQ(margins, (LetterMargins{1, 1, 1, 1}));
        QTextDocument doc;
        readRtf(ResolveTemplateFields(rtf, sources()), doc);
        const QString text = doc.toPlainText();
        // No "<" left means every field in the template is known. The preparer letter must also
        // carry the due date and taxes, and the billing letter the clock time, rate and charges.
        EXPECT_FALSE(text.contains('<')) << text.toStdString();
        EXPECT_TRUE(text.contains("Dear ACME LLC:"));
        EXPECT_TRUE(text.contains("Brick Tax Services"));
        EXPECT_TRUE(text.contains("July 4, 2017"));
        if (type == LetterType::Preparer) {
            EXPECT_TRUE(text.contains("July 31 2017"));
            EXPECT_TRUE(text.contains("$1,234.00"));
        } else {
            EXPECT_TRUE(text.contains("01:30"));
            EXPECT_TRUE(text.contains("$75.00"));
            EXPECT_TRUE(text.contains("$112.50"));
        }
    }
}

} // namespace

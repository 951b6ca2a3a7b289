#include "core/tax/ExtensionWorksheet.h"
#include "core/record/Return.h"

#include <QString>

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(ExtensionWorksheet, BalanceDueIsLineOneAtTheRateRoundedHalfUp)
{
    const struct
    {
        const char* line1;
        qint64 balance;
        const char* line3; // as the worksheet shows it
    } cases[] = {
        {"250", 9, "9"},                            // 8.50 rounds up
        {"14", 0, "0"},                             // 0.476
        {"15", 1, "1"},                             // 0.51
        {"1,000,000", 34000, "34,000"},             // as the cell shows it, separators and all
        {"999,999,999", 34000000, "34,000,000"},    // the largest line 1
        {"", 0, "0"},                               // an emptied line 1 gives 0, not an empty line 3
        {"-100", -2, "-2"},                         // -3.4 + .5 truncated toward zero
        {"-14", 0, "0"},                            //
        {"-999,999,999", -33999999, "-33,999,999"}, //
        {" 300,000 ", 10200, "10,200"},             // blanks around it
        {"100000.75", 3400, "3,400"},               // a fraction from elsewhere
        {"12abc", 0, "0"},                          // 0.408 + .5: the leading number alone counts
        {"abc", 0, "0"},                            // no number at all
        {"5e99", 34000000, "34,000,000"},           // never beyond what line 1 can hold
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line1);
        EXPECT_EQ(ComputeExtensionBalanceDue(QString::fromLatin1(c.line1)), c.balance);
        Return ret;
        ret.frmExtension.grdEstimatedCost.line1 = QString::fromLatin1(c.line1);
        ret.frmExtension.grdEstimatedCost.line3 = QStringLiteral("stale");
        ComputeExtensionBalanceDue(ret);
        EXPECT_EQ(ret.frmExtension.grdEstimatedCost.line3, QString::fromLatin1(c.line3));
        EXPECT_EQ(ret.frmExtension.grdEstimatedCost.line1, QString::fromLatin1(c.line1));
    }
}

} // namespace

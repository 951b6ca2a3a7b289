/*
 * Checks that TimeBilling, driven by a fake clock and explicit ticks, writes the elapsed time and
 * the billing into the document's clock texts and keeps elapsed time in the document state. Ticks
 * only refresh what is shown. Stopping, or refreshRunningTotal, folds every second that has passed
 * into the state. The fixture hands TimeBilling a rate getter that reads the test's `rate` string,
 * so a case can change the rate between runs. The file tests also save and reopen a return, to
 * show the total survives and the clock comes back stopped.
 */
#include "core/document/TimeBilling.h"

#include "FakeClock.h"
#include "ScriptedPrompter.h"
#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/files/ReturnFileWriter.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korva {
namespace {

// Elapsed time in the state is counted in days, so one second is 1/86400 and 25 seconds is about
// 2.89e-4.
constexpr double Second = 1.0 / 86400.0;
constexpr double Minute = 60 * Second;
constexpr double Hour = 60 * Minute;

// A new return, the clock on a fake time and the hourly rate as the preparer typed it.
class TimeBillingTest : public ::testing::Test
{
protected:
    test::ScriptedPrompter prompter;
    ReturnDocument doc{prompter};
    test::FakeClock clock;
    QString rate = QStringLiteral("60");
    // Declared after doc, clock and rate so those exist when it is built; the lambda reads `rate`
    // on each call, so a new rate applies without rebuilding billing.
    TimeBilling billing{doc, clock, [this] { return rate; }};

    const ClockTexts& shown() const { return doc.record().clock; }
    // Lets the clock run for a while, with the ticks that fall into it.
    void runFor(qint64 seconds)
    {
        // Ticks every ten seconds, as the timer would: runFor(25) ticks at 10 and at 20, then
        // moves 5 more seconds with no tick, so only stopping or a refresh can count those five.
        for (; seconds >= 10; seconds -= 10) {
            clock.advanceSeconds(10);
            billing.tick();
        }
        clock.advanceSeconds(seconds);
    }
};

// Starting marks the return changed and arms the timer; the spy expects one changed signal for the
// start and one for the stop.
TEST_F(TimeBillingTest, StoppingWithinAMinuteShowsNothingYetKeepsTheSecondsRun)
{
    QSignalSpy changed(&billing, &TimeBilling::changed);
    billing.setRunning(true);
    EXPECT_TRUE(doc.state().Changed);
    EXPECT_TRUE(billing.timer().isActive());

    runFor(25);
    billing.setRunning(false);

    // Shown time drops partial minutes: 25 seconds shows 00:00 and bills nothing, though the state
    // keeps all 25.
    EXPECT_EQ(shown().lblClockTime, "00:00");
    EXPECT_EQ(shown().lblBillings, "$0.00");
    EXPECT_FALSE(billing.running());
    EXPECT_FALSE(billing.timer().isActive());
    // The five seconds after the last tick count too.
    EXPECT_NEAR(doc.state().ElapsedStored, 25 * Second, 1e-3 * Second);
    EXPECT_EQ(doc.state().ElapsedRunning, doc.state().ElapsedStored);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(TimeBillingTest, ShownTimeAndBillingAfterARun)
{
    struct Case
    {
        qint64 seconds;
        const char* rate;
        const char* time;
        const char* billing;
    };
    // Billing follows the shown whole minutes, not the seconds: 185 seconds at 60 bills $3.00, not
    // $3.08. A rate with trailing words uses its leading number; text with no number bills zero; a
    // negative total is shown in parentheses.
    const Case cases[] = {
        {3 * 60 + 5, "60", "00:03", "$3.00"},
        {59, "60", "00:00", "$0.00"},
        {90 * 60, "82.50", "01:30", "$123.75"},
        {25 * 3600 + 10 * 60, "60", "25:10", "$1,510.00"}, // a day's worth and more still bills every hour
        {123 * 3600 + 45 * 60, "10", "123:45", "$1,237.50"},
        {20 * 3600, "75 an hour", "20:00", "$1,500.00"},
        {3 * 60 + 5, "abc", "00:03", "$0.00"},
        {3 * 60 + 5, "", "00:03", "$0.00"},
        {3 * 60 + 5, "-60", "00:03", "($3.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Each case starts from zero and is measured by one tick after the whole span.
        billing.clear();
        rate = QString::fromLatin1(c.rate);
        billing.setRunning(true);
        clock.advanceSeconds(c.seconds);
        billing.tick();
        EXPECT_EQ(shown().lblClockTime, c.time);
        EXPECT_EQ(shown().lblBillings, c.billing);
    }
}

TEST_F(TimeBillingTest, StoppingAndStartingAgainAddsTheRuns)
{
    billing.setRunning(true);
    // 129 seconds gives twelve ticks, the last at 120 seconds, so 00:02 shows while the 9 seconds
    // after it wait for the stop.
    runFor(2 * 60 + 9);
    EXPECT_EQ(shown().lblClockTime, "00:02");
    billing.setRunning(false);

    // Time while stopped does not count; the labels keep their texts.
    clock.advanceSeconds(3600);
    billing.tick();
    EXPECT_EQ(shown().lblClockTime, "00:02");

    billing.setRunning(true);
    runFor(60);
    // Starting again while it runs changes nothing.
    billing.setRunning(true);
    runFor(3 * 60);

    EXPECT_EQ(shown().lblClockTime, "00:06");
    EXPECT_EQ(shown().lblBillings, "$6.00");
    billing.setRunning(false);
    // 2:09 plus 60 and 180 seconds gives 6:09; the label showed only the whole 6 minutes, billed
    // at $6.00.
    EXPECT_NEAR(doc.state().ElapsedStored, 6 * Minute + 9 * Second, 1e-3 * Second);
}

TEST_F(TimeBillingTest, ClearResetsAtOnceAndMarksChangedOnlyWhenTheClockRan)
{
    // Both rounds run on the same fixture; the first round's clear leaves zero for the second.
    for (const bool wasRunning : {true, false}) {
        SCOPED_TRACE(wasRunning);
        billing.setRunning(true);
        runFor(5 * 60);
        ASSERT_EQ(shown().lblClockTime, "00:05");
        if (!wasRunning)
            billing.setRunning(false);
        // Reset so the check below sees only what clear itself sets.
        doc.state().Changed = false;

        billing.clear();

        EXPECT_EQ(doc.state().Changed, wasRunning);
        EXPECT_FALSE(billing.running());
        EXPECT_FALSE(billing.timer().isActive());
        EXPECT_EQ(shown().lblClockTime, "00:00");
        EXPECT_EQ(shown().lblBillings, "$0.00");
        EXPECT_EQ(doc.state().ElapsedStored, 0);
        EXPECT_EQ(doc.state().ElapsedRunning, 0);
    }
}

class TimeBillingFileTest : public TimeBillingTest
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("CLIENT.D18")); }
};

TEST_F(TimeBillingFileTest, SavingWhileRunningStoresTheRunningTotalAndReopensStopped)
{
    billing.setRunning(true);
    runFor(62 * 60 + 7);
    // The run ends 7 seconds after its last tick; refreshing counts them, so the saved running
    // total is 62:07 and not 62:00.
    billing.refreshRunningTotal();
    EXPECT_EQ(shown().lblClockTime, "01:02");
    ASSERT_EQ(doc.writeFile(path()), WriteOutcome::Written);
    const double saved = doc.state().ElapsedRunning;
    EXPECT_NEAR(saved, 62 * Minute + 7 * Second, 1e-3 * Second);

    QSignalSpy changed(&billing, &TimeBilling::changed);
    ASSERT_EQ(doc.openFile(path()).status, OpenStatus::Loaded);

    // Reopening stops the clock and moves the saved running total into the stored total, shown as
    // 01:02 and billed $62.00.
    EXPECT_FALSE(billing.running());
    EXPECT_FALSE(billing.timer().isActive());
    EXPECT_GE(changed.count(), 1);
    EXPECT_NEAR(doc.state().ElapsedStored, saved, 1e-3 * Second);
    EXPECT_EQ(shown().lblClockTime, "01:02");
    EXPECT_EQ(shown().lblBillings, "$62.00");
}

TEST_F(TimeBillingFileTest, AShortRunAfterALoadKeepsTheLoadedHours)
{
    billing.setRunning(true);
    runFor(2 * 3600);
    billing.setRunning(false);
    ASSERT_EQ(doc.writeFile(path()), WriteOutcome::Written);
    ASSERT_EQ(doc.openFile(path()).status, OpenStatus::Loaded);

    // A 5-second run after the load adds to the 2 loaded hours instead of replacing them, and the
    // sum survives another save and open.
    billing.setRunning(true);
    clock.advanceSeconds(5);
    billing.setRunning(false);

    EXPECT_NEAR(doc.state().ElapsedStored, 2 * Hour + 5 * Second, 1e-3 * Second);
    ASSERT_EQ(doc.writeFile(path()), WriteOutcome::Written);
    ASSERT_EQ(doc.openFile(path()).status, OpenStatus::Loaded);
    EXPECT_NEAR(doc.state().ElapsedStored, 2 * Hour + 5 * Second, 1e-3 * Second);
}

} // namespace
} // namespace korva

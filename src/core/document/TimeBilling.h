#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace korva {

class Clock;
class ReturnDocument;

// The preparation time of the open return and what it bills at the preparer's hourly rate. The
// clock runs while the tool strip's check box is checked; every ten seconds the shown time and
// billing follow it. Times are days, kept in the document state; the shown texts are the record's
// lblClockTime and lblBillings.
class TimeBilling : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickMilliseconds = 10000;

    // hourlyRate gives the text of the preparer's hourly rate as typed (its leading number counts).
    TimeBilling(ReturnDocument& doc, const Clock& clock, std::function<QString()> hourlyRate,
                QObject* parent = nullptr);

    bool running() const;
    // The check box was clicked, by the user or by the program: the return is marked changed; starting
    // notes the time, stopping folds the run in as of this moment. Setting the state it already has
    // does nothing.
    void setRunning(bool on);
    // The ten-second tick: the running total and the shown texts as of now. Nothing while stopped.
    void tick();
    // Edit, Clear Time and Billing.
    void clear();
    // Brings the running total up to now without touching the shown texts (before a save).
    void refreshRunningTotal();

    // The ten-second timer, running exactly while the clock runs.
    const QTimer& timer() const { return m_timer; }

    // "hh:nn": the whole hours (two digits at least, more after a hundred hours) and minutes.
    static QString clockText(double days);
    // Currency: the rate times the whole hours and minutes ("$1,234.50").
    static QString billingText(double days, double hourlyRate);
    // An amount in currency format, "$#,##0.00;($#,##0.00)": "$1,234.50", "($12.00)".
    static QString currencyText(double amount);
    // The leading number of the rate as typed; 0 when it has none.
    static double rateOf(const QString& rateText);
    // The rate as the preparer reads it away from its field: a number in currency format, any other
    // text as it was typed.
    static QString shownRateText(const QString& typed);
    // The program's clock, which also gives today's date to the entry pages.
    const Clock& clock() const { return m_clock; }

signals:
    // The check box or the shown texts changed.
    void changed();

private:
    void onReset();
    double runningTotalNow() const;

    ReturnDocument& m_doc;
    const Clock& m_clock;
    std::function<QString()> m_rate;
    QTimer m_timer;
};

} // namespace korva

#include "core/document/TimeBilling.h"

#include "core/document/ReturnDocument.h"
#include "core/platform/Clock.h"
#include "core/tax/Amounts.h"

#include <QLocale>

#include <cmath>

namespace korva {

namespace {

constexpr double SecondsPerDay = 86400.0;
// Far beyond any real preparation time; keeps a damaged file's elapsed time countable.
constexpr double MaxSeconds = 1e15;

// The elapsed time in whole seconds, as the clock shows it: a day count read from a file or added
// up from several runs carries rounding noise well below a second.
qint64 wholeSeconds(double days)
{
    const double seconds = days * SecondsPerDay;
    if (!(seconds > 0))
        return 0;
    return qint64(std::llround(std::min(seconds, MaxSeconds)));
}

} // namespace

TimeBilling::TimeBilling(ReturnDocument& doc, const Clock& clock, std::function<QString()> hourlyRate, QObject* parent)
    : QObject(parent), m_doc(doc), m_clock(clock), m_rate(std::move(hourlyRate))
{
    m_timer.setInterval(TickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &TimeBilling::tick);
    connect(&m_doc, &ReturnDocument::returnReset, this, &TimeBilling::onReset);
    connect(&m_doc, &ReturnDocument::returnLoaded, this, &TimeBilling::onReset);
}

bool TimeBilling::running() const
{
    return m_doc.state().ClockRunning;
}

double TimeBilling::runningTotalNow() const
{
    const DocumentState& st = m_doc.state();
    return st.ElapsedStored + (daysOf(m_clock.now()) - st.ClockStart);
}

void TimeBilling::setRunning(bool on)
{
    if (on == running())
        return;
    m_doc.MarkChanged();
    DocumentState& st = m_doc.state();
    if (on) {
        st.ClockRunning = true;
        st.ClockStart = daysOf(m_clock.now());
        m_timer.start();
    } else {
        // The run counts up to this moment, not only up to the last tick.
        st.ElapsedStored = runningTotalNow();
        st.ElapsedRunning = st.ElapsedStored;
        st.ClockRunning = false;
        m_timer.stop();
    }
    emit changed();
}

void TimeBilling::tick()
{
    if (!running())
        return;
    DocumentState& st = m_doc.state();
    st.ElapsedRunning = runningTotalNow();
    ClockTexts& texts = m_doc.record().clock;
    const QString time = clockText(st.ElapsedRunning);
    const QString billing = billingText(st.ElapsedRunning, rateOf(m_rate ? m_rate() : QString()));
    if (time == texts.lblClockTime && billing == texts.lblBillings)
        return;
    texts.lblClockTime = time;
    texts.lblBillings = billing;
    emit changed();
}

void TimeBilling::clear()
{
    setRunning(false);
    DocumentState& st = m_doc.state();
    st.ElapsedStored = 0;
    st.ElapsedRunning = 0;
    ClockTexts& texts = m_doc.record().clock;
    texts.lblClockTime = clockText(0);
    texts.lblBillings = billingText(0, 0);
    emit changed();
}

void TimeBilling::refreshRunningTotal()
{
    if (running())
        m_doc.state().ElapsedRunning = runningTotalNow();
}

void TimeBilling::onReset()
{
    // The document has stopped the clock and set the times and texts of the new or loaded return.
    m_timer.stop();
    emit changed();
}

QString TimeBilling::clockText(double days)
{
    const qint64 minutes = wholeSeconds(days) / 60;
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString TimeBilling::billingText(double days, double hourlyRate)
{
    const qint64 minutes = wholeSeconds(days) / 60;
    const double hours = double(minutes / 60) + double(minutes % 60) / 60.0;
    return currencyText(hourlyRate * hours);
}

QString TimeBilling::currencyText(double amount)
{
    // formatMoney2 counts in cents as a 64-bit number; larger amounts are grouped by the locale.
    const double magnitude = std::fabs(amount);
    const QString digits = magnitude < 9e15
                               ? formatMoney2(magnitude)
                               : QLocale(QLocale::English, QLocale::UnitedStates).toString(magnitude, 'f', 2);
    const QString text = QLatin1Char('$') + digits;
    const bool negative = amount < 0 && digits != QLatin1String("0.00");
    return negative ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

double TimeBilling::rateOf(const QString& rateText)
{
    return leadingValue(rateText);
}

QString TimeBilling::shownRateText(const QString& typed)
{
    QString number = typed.trimmed();
    if (number.startsWith(QLatin1Char('$')))
        number.remove(0, 1);
    number.remove(QLatin1Char(','));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok && std::isfinite(value) ? currencyText(value) : typed;
}

} // namespace korva

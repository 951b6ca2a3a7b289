#pragma once

#include <QDate>
#include <QString>

namespace korva {

// The calendar date a masked date text ("##/##/####", "_" in untyped positions) names: month, day
// and year, every digit typed. Invalid when a digit is missing or the date does not exist (a date
// half typed would print as no date at all).
QDate DateOfText(const QString& text);

// The date check of the entry pages: an empty text, the untyped "__/__/____" and a calendar date pass.
bool DatePassesCheck(const QString& text);

// The message of a date that fails the check.
QString InvalidDateMessage(const QString& text);

// Today's date as a masked date field shows it: mm/dd/yyyy.
QString DateFieldText(const QDate& date);

} // namespace korva

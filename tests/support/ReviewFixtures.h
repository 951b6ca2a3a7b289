#pragma once

#include "core/record/Return.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace korva::test {

// A complete, consistent return filed on time that the review passes with reminders only: one
// location with three Schedule A rows (line 6 of 270,000, a tax of 1,530 paid with the return),
// signed, with a paid preparer, filed 07/21/2017. Reviewed on 07/10/2017 (the FakeClock's start).
Return cleanReturn();

// Puts a complete Schedule A row into a location and computes it as a committed cell does.
void putComputedRow(Return& ret, int location, int row, const QString& category, const QString& date,
                    const QString& rate, const QString& cost);

// Puts a Schedule B row into a location and carries it into the location's total and page 2 line 4
// as a committed cell does.
void putScheduleBRow(Return& ret, int location, int row, const QString& type, const QString& amount);

// A third DC location (its address given, question B answering 2) whose Schedule A row 17 has no
// original cost: to the clean return it adds one error, at Schedule A L3 row 17 col 5.
void putCostlessRowAtLocation3(Return& ret);

// Brings lines 1 to 18 of page 2 up to date after a fixture changed the schedules or the entry lines.
void recompute(Return& ret);
// Line 16 pays line 15, so that nothing is owed or refunded.
void payInFull(Return& ret);

// One fault put into the clean return, and the findings it adds to the clean return's, each as
// "severity code place" ("error ID1 frmPage1.TaxpayerIDNo").
struct ReviewFaultCase
{
    const char* name;
    std::function<void(Return&)> fault;
    QStringList expected;
};
std::vector<ReviewFaultCase> reviewFaultCases();

} // namespace korva::test

#include "core/tax/ExtensionWorksheet.h"

#include "core/record/Return.h"
#include "core/tax/Amounts.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// What the worksheet's line-1 cell can hold; a text loaded from elsewhere stays within it too.
constexpr double Line1Limit = 999999999;

} // namespace

qint64 ComputeExtensionBalanceDue(QStringView line1)
{
    const QString unformatted = line1.toString().remove(QLatin1Char(','));
    const double value = std::clamp(leadingValue(unformatted), -Line1Limit, Line1Limit);
    return qint64(std::trunc(value * TaxRate + 0.5));
}

void ComputeExtensionBalanceDue(Return& ret)
{
    EstimatedCostGrid& worksheet = ret.frmExtension.grdEstimatedCost;
    worksheet.line3 = formatWholeDollars(ComputeExtensionBalanceDue(worksheet.line1));
}

} // namespace korva

#include "core/tax/ExtensionWorksheet.h"

#include "core/record/Return.h"
#include "core/tax/Amounts.h"

#include <cmath>

namespace korva {

qint64 ComputeExtensionBalanceDue(QStringView line1)
{
    const double value = double(amountCents(line1)) / 100.0;
    return qint64(std::trunc(value * TaxRate + 0.5));
}

} // namespace korva

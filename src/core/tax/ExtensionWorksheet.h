#pragma once

#include <QStringView>
#include <QtGlobal>

namespace korva {

// Line 3 of the FP-129A worksheet, the balance due, from the text of line 1 (the estimated taxable
// remaining cost; thousands separators allowed, empty or not a number counts as 0): line 1 x .0340
// plus one half, truncated toward zero. So 250 gives 9, 14 gives 0 and -100 gives -2.
qint64 ComputeExtensionBalanceDue(QStringView line1);

} // namespace korva

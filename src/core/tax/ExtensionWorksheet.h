#pragma once

#include <QStringView>
#include <QtGlobal>

namespace korva {

struct Return;

// The extension request's worksheet: line 3, the balance due that goes with the request, is line 1
// (the estimated taxable remaining cost) at $3.40 per hundred. Line 1's text is read the way a
// leading-number parse reads it once its thousands separators are gone (empty or no number: 0);
// the tax is value x .0340 + .5 truncated toward zero, so positive amounts round half up and -100
// gives -2.
qint64 ComputeExtensionBalanceDue(QStringView line1);

// Line 3 of the open return's worksheet from its line 1, as the worksheet shows whole dollars
// ("34,000,000"; an empty line 1 gives "0"). Runs when the preparer changes line 1, never on load.
void ComputeExtensionBalanceDue(Return& ret);

} // namespace korva

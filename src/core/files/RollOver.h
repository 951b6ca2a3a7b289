#pragma once

namespace korva {

class Prompter;
struct Return;

// Rolls the depreciation of every Schedule A row of a prior-year return forward to June 30, 2017
// and sums the totals of the locations in use. n is the number of locations with an address.
// Invalid dates and negative depreciation are reported, once per row, and do not stop it.
void RollOver(Return& ret, int n, Prompter& prompter);

} // namespace korva

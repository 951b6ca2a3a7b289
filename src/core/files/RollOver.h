#pragma once

namespace korva {

class Prompter;
struct Return;

// Rolls the depreciation of every Schedule A row of a prior-year return forward to June 30, 2017
// and sums the totals of the locations in use (with an address or with Schedule A rows). n is the
// number of locations with an address; without one nothing is rolled. Invalid dates and negative
// depreciation are reported, once per row and naming it, and do not stop it.
void RollOver(Return& ret, int n, Prompter& prompter);

} // namespace korva

#pragma once

#include "SaleCalculation.h"

// The price a seller must ask to take home a chosen amount after some months
// on the market, and the price below which the sale costs money.
//
// The grid keeps the commission and transfer tax of the desired price for its
// lower rows; here both are worked out at the price being solved for. With
// a = 1 - t/100 - c/100 the share of the price the seller keeps, F the costs
// that do not depend on the price (prepayment penalty, other commission,
// other fees, prorated taxes due and the loan payoffs) and K the monthly
// carrying costs, the net proceeds after k months at price P are
// P * a - F - k * K.
struct TargetPrice
{
    // False when the commission and transfer tax take the whole price (a <= 0):
    // no price leaves anything, and neither price below means anything.
    bool solvable = false;
    double priceNeeded = 0;   // (T + F + k * K) / a
    double breakEven = 0;     // (F + k * K) / a: the net proceeds are exactly 0
    double keptShare = 0;     // a
    double fixedCosts = 0;    // F
    double carryingCosts = 0; // K, per month
};

// The figures above for the worksheet's inputs `in` (the loan's amount, term
// and rate included: the monthly payment is worked out from them as the
// worksheet does), a wanted net amount `target` and `months` on the market.
// Raises FloatingPointError when the arithmetic overflows, divides by zero or
// is invalid; it never returns a value that is no number or infinite.
TargetPrice CalculateTargetPrice(const SaleInputs &in, double target, int months);

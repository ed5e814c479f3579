#pragma once

#include "SaleCalculation.h"

// The worked example's inputs as the calculation takes them: a 235,000 loan
// over 360 months at 6 %, sold for 258,000 with 228,000 still owed, closing
// in July.
inline SaleInputs workedExampleInputs()
{
    SaleInputs in;
    in.loanAmount = 235000;
    in.term = 360;
    in.interestRate = 6;
    in.salesPrice = 258000;
    in.firstLoanBalance = 228000;
    in.propertyTaxes = 1200;
    in.insurance = 1800;
    in.hoaDues = 1200;
    in.monthlyUtilities = 370;
    in.closingMonth = 7;
    in.commissionPercent = 6;
    in.otherFees = 50;
    in.spread = 4000;
    return in;
}

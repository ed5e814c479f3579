#pragma once

#include "SaleCalculation.h"
#include "WorkedExampleInputs.h"

// A sale with transfer tax, a prepayment penalty, a second mortgage and other
// loans: 150,000 over 360 months at 4.5 %, closing in March.
inline SaleInputs secondMortgageInputs()
{
    SaleInputs in;
    in.loanAmount = 150000;
    in.term = 360;
    in.interestRate = 4.5;
    in.salesPrice = 230000;
    in.firstLoanBalance = 120000;
    in.secondLoanBalance = 25000;
    in.otherLoans = 5000;
    in.propertyTaxes = 3600;
    in.insurance = 1200;
    in.monthlyUtilities = 250;
    in.closingMonth = 3;
    in.transferTaxPercent = 1.5;
    in.prepaymentPenalty = 2000;
    in.commissionPercent = 5;
    in.otherCommission = 1000;
    in.otherFees = 750;
    in.spread = 5000;
    return in;
}

// The grid the worksheet shows for `in`, worked out by its own functions.
inline ProceedsGrid worksheetGrid(const SaleInputs &in)
{
    const double payment = MonthlyPayment(in.term, in.interestRate / 1200, in.loanAmount);
    const SaleCharges charges = CalculateCharges(in);
    return CalculateGrid(in, charges.netProceeds, CarryingCosts(in, payment));
}

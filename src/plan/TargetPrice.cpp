#include "TargetPrice.h"

#include "FloatingPoint.h"

#include <cmath>

TargetPrice CalculateTargetPrice(const SaleInputs &in, double target, int months)
{
    TargetPrice out;
    const double payment = MonthlyPayment(in.term, in.interestRate / 1200, in.loanAmount);
    out.carryingCosts = CarryingCosts(in, payment);

    FloatingPointCheck fp;
    out.keptShare = 1 - in.transferTaxPercent / 100 - in.commissionPercent / 100;
    // Percentages that add up to exactly 100 (6.7 and 93.3) leave a share of
    // about 1e-16 in binary arithmetic, which would ask a price of 10^21.
    // The percent fields have four decimals, so a real share is at least
    // 0.000001: anything this close to zero is zero.
    if (std::fabs(out.keptShare) < 1e-12)
        out.keptShare = 0;
    // The same terms as the worksheet's net proceeds, less the two that grow
    // with the price.
    out.fixedCosts = in.prepaymentPenalty + in.otherCommission + in.otherFees +
                     PropertyTaxesDue(in) + LoanPayoffs(in);
    const double owed = out.fixedCosts + months * out.carryingCosts;
    out.solvable = out.keptShare > 0;
    if (out.solvable) {
        out.priceNeeded = (target + owed) / out.keptShare;
        out.breakEven = owed / out.keptShare;
    }
    fp.check(out.keptShare, out.fixedCosts, owed, out.priceNeeded, out.breakEven);
    return out;
}

#include "TargetPrice.h"

#include "FloatingPoint.h"

#include <charconv>
#include <cmath>
#include <string>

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
    const double taxesDue = in.closingMonth * (in.propertyTaxes / 12);
    const double loanPayoffs = in.firstLoanBalance + in.secondLoanBalance + in.otherLoans;
    out.fixedCosts =
        in.prepaymentPenalty + in.otherCommission + in.otherFees + taxesDue + loanPayoffs;
    const double owed = out.fixedCosts + months * out.carryingCosts;
    out.solvable = out.keptShare > 0;
    if (out.solvable) {
        out.priceNeeded = (target + owed) / out.keptShare;
        out.breakEven = owed / out.keptShare;
    }
    fp.check(out.keptShare, out.fixedCosts, owed, out.priceNeeded, out.breakEven);
    return out;
}

double RoundToCents(double value)
{
    // Beyond this every double is a whole number of cents already.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return value;

    // The exact decimal digits of the value, far enough past the cents to see
    // whether what is dropped is at least one half. to_chars knows nothing of
    // the C library's locale.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::fixed, 40);
    const std::string text(buffer, written.ptr);
    const std::size_t point = text.find('.');
    std::string cents = text.substr(0, point) + text.substr(point + 1, 2);
    if (text.at(point + 3) >= '5') {
        int i = int(cents.size()) - 1;
        while (i >= 0 && cents[i] == '9')
            cents[i--] = '0';
        if (i >= 0)
            ++cents[i];
        else
            cents.insert(cents.begin(), '1');
    }
    // The rounded digits read back as a number of cents, then as the nearest
    // double to that many hundredths.
    const std::string rounded =
        cents.substr(0, cents.size() - 2) + '.' + cents.substr(cents.size() - 2);
    double magnitude = 0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), magnitude);
    if (magnitude == 0)
        return 0;
    return value < 0 ? -magnitude : magnitude;
}

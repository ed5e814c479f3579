/*
 * Computes the sale worksheet's figures in stages: the monthly payment, the charges and net
 * proceeds at the desired price, the monthly carrying costs and one-off transaction costs, then
 * the proceeds grid over lower prices and months on the market. The stages that do more than a
 * plain sum check their result through a FloatingPointCheck made at their start. CalculateCharges
 * supplies the net proceeds that the grid starts from, and CarryingCosts takes the payment from
 * MonthlyPayment.
 */
#include "SaleCalculation.h"

#include "FloatingPoint.h"

#include <cmath>

double MonthlyPayment(int months, double monthlyRate, double principal)
{
    if (months == 0)
        return 0;
    FloatingPointCheck fp;
    double payment;
    if (monthlyRate == 0) {
        payment = principal / months;
    } else {
        // (1 + r)^-n via exp and log: at r = 0.005 and n = 360, power is about 0.166, so 100000
        // borrowed pays 500 / 0.834, about 599.55.
        const double power = std::exp(-double(months) * std::log(1 + monthlyRate));
        payment = principal * monthlyRate / (1 - power);
    }
    fp.check(payment);
    return payment;
}

SaleCharges CalculateCharges(const SaleInputs &in)
{
    FloatingPointCheck fp;
    SaleCharges out;
    // The percentages arrive as percent, so 6 becomes 0.06 of the price.
    out.commission = (in.commissionPercent / 100) * in.salesPrice;
    const double loanPayoffs = LoanPayoffs(in);
    out.propertyTaxesDue = PropertyTaxesDue(in);
    out.transferTaxesDue = (in.transferTaxPercent / 100) * in.salesPrice;
    out.netProceeds = in.salesPrice - (in.prepaymentPenalty +
                                       (out.commission + in.otherCommission + in.otherFees) +
                                       (out.transferTaxesDue + out.propertyTaxesDue) + loanPayoffs);
    fp.check(out);
    return out;
}

double LoanPayoffs(const SaleInputs &in)
{
    return in.firstLoanBalance + in.secondLoanBalance + in.otherLoans;
}

double PropertyTaxesDue(const SaleInputs &in)
{
    // A closing month of 0, from an unknown name, gives no taxes; month 3 at 2400 a year gives
    // 600.
    return in.closingMonth * (in.propertyTaxes / 12);
}

double CarryingCosts(const SaleInputs &in, double pi)
{
    FloatingPointCheck fp;
    const double costs =
        in.insurance / 12 + pi + in.hoaDues / 12 + in.propertyTaxes / 12 + in.monthlyUtilities;
    fp.check(costs);
    return costs;
}

double TransactionCosts(const SaleInputs &in, const SaleCharges &charges)
{
    FloatingPointCheck fp;
    const double costs = charges.transferTaxesDue + in.prepaymentPenalty + charges.commission +
                         in.otherCommission + charges.propertyTaxesDue + in.otherFees;
    fp.check(costs);
    return costs;
}

SaleTotals CalculateTotals(const SaleInputs &in, double pi, const SaleCharges &charges)
{
    return {CarryingCosts(in, pi), TransactionCosts(in, charges)};
}

ProceedsRow CalculateGridRow(const SaleInputs &in, double netProceeds, double carryingCosts,
                             int j)
{
    FloatingPointCheck fp;
    ProceedsRow row;
    // With a spread of 5000, row 3 lowers both price and proceeds by 15000.
    const double drop = j * in.spread;
    row[0] = in.salesPrice - drop;
    row[1] = netProceeds - drop;
    row[2] = (netProceeds - drop) - carryingCosts;
    // Column i subtracts i - 1 months, so column 3 subtracts two months and column 13 twelve.
    for (int i = 3; i < gridColumns; ++i)
        row[i] = (netProceeds - drop) - (i - 1) * carryingCosts;
    fp.check(row);
    return row;
}

ProceedsGrid CalculateGrid(const SaleInputs &in, double netProceeds, double carryingCosts)
{
    ProceedsGrid grid;
    for (int j = 0; j < gridPriceRows; ++j)
        grid[j] = CalculateGridRow(in, netProceeds, carryingCosts, j);
    return grid;
}

const std::array<const char *, 12> &ClosingMonthNames()
{
    static constexpr std::array<const char *, 12> names = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    return names;
}

int ClosingMonthNumber(const QString &text)
{
    const auto &names = ClosingMonthNames();
    for (int i = 0; i < int(names.size()); ++i) {
        // Exact, case-sensitive match against the English names; no match gives 0.
        if (text == QLatin1StringView(names[i]))
            return i + 1;
    }
    return 0;
}

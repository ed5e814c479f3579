/*
 * Works out the figures offers are compared by and turns them into the texts of the side-by-side
 * table. WorkOutSale runs the worksheet's stages in a fixed order, and CompareOffer builds on it,
 * taking the net proceeds from four columns of one grid row. offerRowCaptions and offerColumnTexts
 * both walk OfferRow from 0 to offerRowCount - 1, so captions and texts line up row for row.
 * bestOffers then picks, among the offers that could be worked out, those with the highest net
 * proceeds at once.
 */
#include "OfferComparison.h"

#include "FloatingPoint.h"
#include "MoneyText.h"
#include "TargetPrice.h"

#include <algorithm>

double SaleResults::value(Result result) const
{
    // Result::None, and any value outside the enum, gives 0.
    switch (result) {
    case Result::MonthlyPayment:
        return monthlyPayment;
    case Result::Commission:
        return charges.commission;
    case Result::PropertyTaxesDue:
        return charges.propertyTaxesDue;
    case Result::TransferTaxesDue:
        return charges.transferTaxesDue;
    case Result::CarryingCosts:
        return totals.carryingCosts;
    case Result::TransactionCosts:
        return totals.transactionCosts;
    case Result::None:
        break;
    }
    return 0;
}

SaleResults WorkOutSale(const SaleInputs &in)
{
    SaleResults out;
    // The yearly percentage divided by 1200 is the monthly rate as a fraction: 6 becomes 0.005.
    out.monthlyPayment = MonthlyPayment(in.term, in.interestRate / 1200, in.loanAmount);
    out.charges = CalculateCharges(in);
    // Totals come last because they need both the monthly payment and the charges worked out
    // above.
    out.totals = CalculateTotals(in, out.monthlyPayment, out.charges);
    return out;
}

OfferFigures CompareOffer(const SaleInputs &in)
{
    const SaleResults sale = WorkOutSale(in);
    // row[0] is the row's sales price, and row[1], row[4], row[7] and row[13] are the net proceeds
    // at once and after 3, 6 and 12 months, as the header's column notes say.
    const ProceedsRow row =
        CalculateGridRow(in, sale.charges.netProceeds, sale.totals.carryingCosts, 0);
    OfferFigures out;
    out.salesPrice = row[0];
    out.commission = sale.charges.commission;
    out.transferTaxesDue = sale.charges.transferTaxesDue;
    out.transactionCosts = sale.totals.transactionCosts;
    out.carryingCosts = sale.totals.carryingCosts;
    out.atOnce = row[1];
    out.after3Months = row[4];
    out.after6Months = row[7];
    out.after12Months = row[13];
    // The check covers the loan payoffs worked out after it is made; the stages inside WorkOutSale
    // raise on their own, as the header states.
    FloatingPointCheck fp;
    out.loanPayoffs = LoanPayoffs(in);
    fp.check(out.loanPayoffs);
    return out;
}

QString offerRowCaption(OfferRow row)
{
    switch (row) {
    case OfferRow::SalesPrice:
        return QStringLiteral("Sales price");
    case OfferRow::ClosingMonth:
        return QStringLiteral("Closing month");
    case OfferRow::Commission:
        return QStringLiteral("Commission");
    case OfferRow::TransferTaxesDue:
        return QStringLiteral("Transfer taxes due");
    case OfferRow::TransactionCosts:
        return QStringLiteral("Sales transaction costs");
    case OfferRow::LoanPayoffs:
        return QStringLiteral("Loan payoffs");
    case OfferRow::CarryingCosts:
        return QStringLiteral("Monthly carrying costs");
    case OfferRow::AtOnce:
        return QStringLiteral("Net proceeds at once");
    case OfferRow::After3Months:
        return QStringLiteral("After 3 months");
    case OfferRow::After6Months:
        return QStringLiteral("After 6 months");
    case OfferRow::After12Months:
        return QStringLiteral("After 12 months");
    }
    // An OfferRow value outside the enum gets an empty caption.
    return {};
}

QStringList offerRowCaptions()
{
    QStringList captions;
    // offerRowCount must equal the number of OfferRow values, or OfferRow(row) would name no row
    // and its caption would be empty.
    for (int row = 0; row < offerRowCount; ++row)
        captions << offerRowCaption(OfferRow(row));
    return captions;
}

QStringList offerColumnTexts(const OfferFigures &f, const QString &closingMonth,
                             const QLocale &locale)
{
    QStringList texts;
    for (int row = 0; row < offerRowCount; ++row) {
        double amount = 0;
        switch (OfferRow(row)) {
        // The closing month is text, not money: it goes in as the offer keeps it, and `continue`
        // skips the MoneyToText step below.
        case OfferRow::ClosingMonth:
            texts << closingMonth;
            continue;
        case OfferRow::SalesPrice:
            amount = f.salesPrice;
            break;
        case OfferRow::Commission:
            amount = f.commission;
            break;
        case OfferRow::TransferTaxesDue:
            amount = f.transferTaxesDue;
            break;
        case OfferRow::TransactionCosts:
            amount = f.transactionCosts;
            break;
        case OfferRow::LoanPayoffs:
            amount = f.loanPayoffs;
            break;
        case OfferRow::CarryingCosts:
            amount = f.carryingCosts;
            break;
        case OfferRow::AtOnce:
            amount = f.atOnce;
            break;
        case OfferRow::After3Months:
            amount = f.after3Months;
            break;
        case OfferRow::After6Months:
            amount = f.after6Months;
            break;
        case OfferRow::After12Months:
            amount = f.after12Months;
            break;
        }
        texts << MoneyToText(amount, locale);
    }
    return texts;
}

QList<int> bestOffers(const QList<std::optional<OfferFigures>> &offers)
{
    // To the cent, decided as the money texts decide it, so that two offers
    // that read the same are both best.
    QList<std::pair<int, double>> worked;
    // Offers without figures are skipped, but each kept entry carries its index into `offers`, so
    // the marked indexes still point at the right columns.
    for (int i = 0; i < offers.size(); ++i) {
        if (offers.at(i))
            worked.append({i, RoundToCents(offers.at(i)->atOnce)});
    }
    // With none or one offer worked out there is nothing to compare, so no offer is marked.
    if (worked.size() < 2)
        return {};
    // For example, amounts of 1000.004, 1000.001 and 999.99 become 1000.00, 1000.00 and 999.99, so
    // the first two are both marked.
    const double best =
        std::max_element(worked.cbegin(), worked.cend(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->second;
    QList<int> marked;
    for (const auto &[index, amount] : std::as_const(worked)) {
        // Exact comparison is enough here: `best` is one of the rounded amounts themselves, so at
        // least that offer matches.
        if (amount == best)
            marked.append(index);
    }
    return marked;
}

#pragma once

#include "Figures.h"
#include "SaleCalculation.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// Everything one recalculation of the worksheet works out, stage by stage as
// the worksheet does it. Raises FloatingPointError as those stages do.
struct SaleResults
{
    double monthlyPayment = 0;
    SaleCharges charges;
    SaleTotals totals;

    // The figure a computed control of the catalogue shows.
    double value(Result result) const;
};
SaleResults WorkOutSale(const SaleInputs &in);

// The figures offers are compared by: the worksheet's own calculation for
// the offer's inputs, its first grid row (the offer's own price) for the net
// proceeds.
struct OfferFigures
{
    double salesPrice = 0;
    double commission = 0;
    double transferTaxesDue = 0;
    double transactionCosts = 0;
    double loanPayoffs = 0;
    double carryingCosts = 0; // per month
    double atOnce = 0;        // grid column 1
    double after3Months = 0;  // grid column 4
    double after6Months = 0;  // grid column 7
    double after12Months = 0; // grid column 13
};
// Raises FloatingPointError when the arithmetic fails.
OfferFigures CompareOffer(const SaleInputs &in);

// The rows of the side-by-side table, top to bottom.
enum class OfferRow {
    SalesPrice,
    ClosingMonth,
    Commission,
    TransferTaxesDue,
    TransactionCosts,
    LoanPayoffs,
    CarryingCosts,
    AtOnce,
    After3Months,
    After6Months,
    After12Months,
};
inline constexpr int offerRowCount = 11;

QString offerRowCaption(OfferRow row);
QStringList offerRowCaptions();

// The texts of one offer's column: money as MoneyToText, the closing month as
// the offer keeps it.
QStringList offerColumnTexts(const OfferFigures &figures, const QString &closingMonth,
                             const QLocale &locale = QLocale());

// Which offers have the best net proceeds at once: their indexes in
// `offers`, where nothing stands for an offer whose figures could not be
// worked out. Amounts are compared to the cent, so equal offers are all best;
// with fewer than two offers worked out none is marked.
QList<int> bestOffers(const QList<std::optional<OfferFigures>> &offers);

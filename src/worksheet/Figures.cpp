/*
 * The figure catalogue: one constant row per worksheet control or window-state value, plus the
 * lookups the rest of the program runs over it. A row gives a control's panel, rectangle, tab
 * place and captions. It also gives the INI section, key and form the value is stored under, its
 * sample value, whether resets set it, and the SaleInputs member it feeds or the Result it shows.
 * The functions only read the array. all() hands it out in written order, which the value-set and
 * value-file loops follow. typed() turns a row's sample or zero number into a value of the row's
 * type.
 */
#include "Figures.h"

#include "MoneyText.h"

#include <algorithm>
#include <cmath>

namespace figures {
namespace {

using enum FigureKind;
constexpr FigureRole computed = FigureRole::Computed;

// INI section names shared by the rows stored in each section. A row's key is unique only within
// its section.
constexpr char general[] = "GeneralValues";
constexpr char initial[] = "InitialValues";
constexpr char plan[] = "Plan";
constexpr char saleDetails[] = "SaleDetails";

// Where the fields of pnlMain sit: the loan line across the top, then two
// columns of eight lines, then the line of the two results.
constexpr int fieldHeight = 21;
constexpr int columnTop = 44;
constexpr int linePitch = 29;
// The top of field line n, counting from 0. For example, line(5) = 44 + 5 × 29 = 189.
constexpr int line(int n) { return columnTop + n * linePitch; }
constexpr int leftFieldX = 225;
// Each column's captions end 5 pixels left of its fields: 225 − 5 = 220, and 639 − 5 = 634.
constexpr int leftCaptionRight = 220;
constexpr int rightFieldX = 639;
constexpr int rightCaptionRight = 634;
constexpr int wide = 121;
constexpr int resultLine = 290;
constexpr int resultWidth = 122;
// A result label ends where the field column above it ends; its caption
// ends a little before the label's own left edge.
constexpr int leftColumnEnd = leftFieldX + wide;
// The right edge of each field column: 225 + 121 = 346 and 639 + 121 = 760.
constexpr int rightColumnEnd = rightFieldX + wide;
// With this gap, each result caption ends where its column's captions end: 346 − 126 = 220 =
// leftCaptionRight, and 760 − 126 = 634 = rightCaptionRight.
constexpr int resultCaptionGap = 126;

constexpr QRect at(int x, int y, int width) { return QRect(x, y, width, fieldHeight); }
constexpr QRect left(int n) { return at(leftFieldX, line(n), wide); }
constexpr QRect right(int n) { return at(rightFieldX, line(n), wide); }
// resultEndingAt(346) gives a label at x = 224, 122 wide, on y = 290, so it ends at 346.
constexpr QRect resultEndingAt(int end) { return at(end - resultWidth, resultLine, resultWidth); }

// The help context of the closing-month box row, its only user.
constexpr int closingMonthHelp = 130;

// clang-format off
constexpr Figure rows[] = {
    {.name = stateValueSet, .kind = State,
     .section = general, .key = "DefaultValueSet", .form = ValueForm::WholeNumber, .sample = 1},

    // The loan line.
    {.name = "edtVDPOriginalLoanAmount", .kind = Money, .caption = "Your Loan Amount $",
     .panel = Panel::Main, .rect = at(134, 8, 111), .captionRight = 130, .tab = 0,
     .hint = "Enter the amount you borrowed to purchase your home.",
     .section = initial, .key = "OriginalLoanAmount", .form = ValueForm::Number,
     .reset = true, .sample = 235000,
     .input = &SaleInputs::loanAmount},
    {.name = "edtVDPOriginalTerm", .kind = Months, .caption = "Term",
     .panel = Panel::Main, .rect = at(291, 8, 56), .captionRight = 287, .tab = 1,
     .hint = "Enter the term of your loan in months.",
     .section = initial, .key = "OriginalTerm", .form = ValueForm::WholeNumber,
     .reset = true, .sample = 360,
     .wholeInput = &SaleInputs::term},
    {.name = "edtVDPOriginalInterestRate", .kind = Percent, .caption = "Interest Rate %",
     .panel = Panel::Main, .rect = at(453, 8, 64), .captionRight = 449, .tab = 2,
     .hint = "Enter the interest rate on your current loan",
     .section = initial, .key = "OriginalInterestRate", .form = ValueForm::Number,
     .reset = true, .sample = 6,
     .input = &SaleInputs::interestRate},
    {.name = "edtVDPOriginalPI", .kind = Money, .role = computed,
     .caption = "Monthly Payment (P&I) $",
     .panel = Panel::Main, .rect = at(680, 8, 80), .captionRight = 676, .tab = 3,
     .section = initial, .key = "OriginalPI", .form = ValueForm::Number,
     .reset = true, .sample = 1408.94,
     .result = Result::MonthlyPayment},

    // The left column.
    {.name = "edtVDPDesiredSalesPrice", .kind = Money, .caption = "Your Desired Sales Price $",
     .panel = Panel::Main, .rect = left(0), .captionRight = leftCaptionRight, .tab = 4,
     .hint = "Enter the desired sales price of your home.",
     .section = initial, .key = "DesiredSalesPrice", .form = ValueForm::Number,
     .reset = true, .sample = 258000,
     .slot = "lblSalesPrice",
     .input = &SaleInputs::salesPrice},
    {.name = "edtVDPFirstLoanBalance", .kind = Money, .caption = "First Mortgage Balance $",
     .panel = Panel::Main, .rect = left(1), .captionRight = leftCaptionRight, .tab = 5,
     .hint = "Enter the balance remaining on your first mortgage",
     .section = initial, .key = "FirstLoanBalance", .form = ValueForm::Number,
     .reset = true, .sample = 228000,
     .slot = "lblFirstLoanBalance",
     .input = &SaleInputs::firstLoanBalance},
    {.name = "edtVDPSecondLoanBalance", .kind = Money, .caption = "Second Mortgage Balance $",
     .panel = Panel::Main, .rect = left(2), .captionRight = leftCaptionRight, .tab = 6,
     .hint = "Enter the balance remaining on a second mortgage if one exists for this property.",
     .section = initial, .key = "SecondLoanBalance", .form = ValueForm::Number,
     .reset = true,
     .slot = "lblSecondLoanBalance",
     .input = &SaleInputs::secondLoanBalance},
    {.name = "edtVDPOtherLoans", .kind = Money, .caption = "Other Loans Against House $",
     .panel = Panel::Main, .rect = left(3), .captionRight = leftCaptionRight, .tab = 7,
     .hint = "Enter the remaining balance of any other loans you have against the value of "
             "this property.",
     .section = initial, .key = "OtherLoans", .form = ValueForm::Number,
     .reset = true,
     .slot = "lblOtherLoans",
     .input = &SaleInputs::otherLoans},
    {.name = "edtVDPPropertyTaxes", .kind = Money, .caption = "Annual Property Taxes $",
     .panel = Panel::Main, .rect = left(4), .captionRight = leftCaptionRight, .tab = 8,
     .hint = "Enter the amount of your annual property taxes",
     .section = initial, .key = "PropertyTaxes", .form = ValueForm::Number,
     .reset = true, .sample = 1200,
     .slot = "lblAnnualPropertyTaxes",
     .input = &SaleInputs::propertyTaxes},
    {.name = "edtVDPInsurance", .kind = Money, .caption = "Annual Insurance $",
     .panel = Panel::Main, .rect = left(5), .captionRight = leftCaptionRight, .tab = 9,
     .hint = "Enter the amount of your annual home owner's insurance",
     .section = initial, .key = "Insurance", .form = ValueForm::Number,
     .reset = true, .sample = 1800,
     .slot = "lblAnnualInsurance",
     .input = &SaleInputs::insurance},
    {.name = "edtVDPAnnualHOADues", .kind = Money, .caption = "Annual HOA Dues $",
     .panel = Panel::Main, .rect = left(6), .captionRight = leftCaptionRight, .tab = 10,
     .hint = "Enter the amount of your annual homeowners association dues",
     .section = initial, .key = "AnnualHOADues", .form = ValueForm::Number,
     .reset = true, .sample = 1200,
     .slot = "lblAnnualHOADues",
     .input = &SaleInputs::hoaDues},
    {.name = "edtVDPMonthlyUtilities", .kind = Money, .caption = "Average Monthly Utilities $",
     .panel = Panel::Main, .rect = left(7), .captionRight = leftCaptionRight, .tab = 11,
     .hint = "Enter the amount of your average total monthly utilities",
     .section = initial, .key = "MonthlyUtilities", .form = ValueForm::Number,
     .reset = true, .sample = 370,
     .slot = "lblMonthlyUtilities",
     .input = &SaleInputs::monthlyUtilities},

    // Under the left column.
    {.name = "lblMonthlyCarryingCosts", .kind = ResultText, .role = computed,
     .caption = "Your Monthly Carrying Costs:",
     .panel = Panel::Main, .rect = resultEndingAt(leftColumnEnd),
     .captionRight = leftColumnEnd - resultCaptionGap, .boldCaption = true,
     .section = initial, .key = "MonthlyCarryingCosts", .form = ValueForm::Text,
     .reset = true, .sample = 2128.94,
     .slot = "lblMonthlyCarryingCosts", .slotForm = SlotForm::Shown,
     .result = Result::CarryingCosts},

    // The file keeps the start-up month under the closing month's key; the
    // box's own text is never stored.
    {.name = stateStartupMonth, .kind = State,
     .section = initial, .key = "ClosingMonth", .form = ValueForm::Text,
     .dynamic = Dynamic::StartupMonthName},

    // The right column.
    {.name = "cbVDPClosingMonth", .kind = MonthName, .caption = "Estimated Closing Month",
     .panel = Panel::Main, .rect = right(0), .captionRight = rightCaptionRight, .tab = 12,
     .hint = "Enter your estimated closing month", .helpContext = closingMonthHelp,
     .reset = true, .dynamic = Dynamic::StartupMonthInList,
     .slot = "lblEstimatedClosingMonth", .slotForm = SlotForm::Shown,
     .wholeInput = &SaleInputs::closingMonth},
    {.name = "edtVDPPropertyTaxesPaid", .kind = Money, .role = computed,
     .caption = "Prorated Property Taxes Due $",
     .panel = Panel::Main, .rect = right(1), .captionRight = rightCaptionRight, .tab = 13,
     .section = initial, .key = "PropertyTaxesPaid", .form = ValueForm::Number,
     .reset = true, .sample = 700,
     .slot = "lblProratedPropertyTaxesDue",
     .result = Result::PropertyTaxesDue},
    {.name = "edtVDPTransferTaxPercent", .kind = Percent,
     .caption = "Transfer Taxes (% of Sales Price)",
     .panel = Panel::Main, .rect = right(2), .captionRight = rightCaptionRight, .tab = 14,
     .hint = "Enter the amount of any transfer taxes or fees required for the sale of your home.",
     .section = initial, .key = "TransferTaxPercent", .form = ValueForm::Number,
     .reset = true,
     .slot = "lblTransferTaxes", .slotForm = SlotForm::Percent,
     .input = &SaleInputs::transferTaxPercent},
    {.name = "edtVDPTransferTaxesPaid", .kind = Money, .role = computed,
     .caption = "Transfer Taxes Due $",
     .panel = Panel::Main, .rect = right(3), .captionRight = rightCaptionRight, .tab = 15,
     .section = initial, .key = "TransferTaxesPaid", .form = ValueForm::Number,
     .reset = true,
     .slot = "lblTransferTaxesDue",
     .result = Result::TransferTaxesDue},
    {.name = "edtVDPPrepaymentPenalty", .kind = Money, .caption = "Mortgage Prepayment Penalty $",
     .panel = Panel::Main, .rect = right(4), .captionRight = rightCaptionRight, .tab = 16,
     .hint = "Enter the amount of your mortgage prepayment penalty if one exists.",
     .section = initial, .key = "PrepaymentPenalty", .form = ValueForm::Number,
     .reset = true,
     .slot = "lblPrepaymentPenalty",
     .input = &SaleInputs::prepaymentPenalty},
    // The commission percent is a narrow field left of the commission amount.
    {.name = "edtVDPSalesCommissionPercent", .kind = Percent, .caption = "Sales Commission %",
     .panel = Panel::Main, .rect = at(rightFieldX - 68, line(5), 64),
     .captionRight = rightFieldX - 72, .tab = 17,
     .hint = "Enter the sales commission as a percentage",
     .section = initial, .key = "SalesCommissionPercent", .form = ValueForm::Number,
     .reset = true, .sample = 6,
     .slot = "lblSalesCommissionPercent", .slotForm = SlotForm::Percent,
     .input = &SaleInputs::commissionPercent},
    {.name = "edtVDPSalesCommission", .kind = Money, .role = computed,
     .panel = Panel::Main, .rect = right(5), .tab = 18,
     .hint = "Enter the amount of sales commission you will pay when you sell your home.  6% is "
             "a typical amount for a real estate agent's fee.",
     .spokenName = "Sales Commission $",
     .section = initial, .key = "SalesCommission", .form = ValueForm::Number,
     .reset = true, .sample = 15480,
     .slot = "lblSalesCommission",
     .result = Result::Commission},
    {.name = "edtVDPOtherSalesCommission", .kind = Money, .caption = "Other Sales Commission $",
     .panel = Panel::Main, .rect = right(6), .captionRight = rightCaptionRight, .tab = 19,
     .hint = "Enter any additional sales commission you may be required to pay.",
     .section = initial, .key = "OtherSalesCommission", .form = ValueForm::Number,
     .reset = true,
     .slot = "lblOtherSalesCommission",
     .input = &SaleInputs::otherCommission},
    {.name = "edtVDPOtherFees", .kind = Money, .caption = "Other Fees $",
     .panel = Panel::Main, .rect = right(7), .captionRight = rightCaptionRight, .tab = 20,
     .hint = "Enter the amount of other fees required to sell your property.",
     .section = initial, .key = "OtherFees", .form = ValueForm::Number,
     .reset = true, .sample = 50,
     .slot = "lblOtherFees",
     .input = &SaleInputs::otherFees},

    // Under the right column.
    {.name = "lblClosingCosts", .kind = ResultText, .role = computed,
     .caption = "Sales Transacation Costs:",
     .panel = Panel::Main, .rect = resultEndingAt(rightColumnEnd),
     .captionRight = rightColumnEnd - resultCaptionGap, .boldCaption = true,
     .section = initial, .key = "ClosingCosts", .form = ValueForm::Text,
     .reset = true, .sample = 18810,
     .slot = "lblSalesCosts", .slotForm = SlotForm::Shown,
     .result = Result::TransactionCosts},

    // A designated prepayment amount that nobody sees: stored and reset with
    // the rest, never shown or calculated with.
    {.name = "edtEnteredPrepaymentPenalty", .kind = Money,
     .panel = Panel::Hidden, .rect = at(0, 0, wide),
     .section = initial, .key = "EnteredPrepaymentPenalty", .form = ValueForm::Number,
     .reset = true},

    // The interval between the grid's sales prices, above the grid.
    {.name = "edtSpread", .kind = Money, .caption = "Sales Price Interval",
     .panel = Panel::GridHeader, .rect = at(693, 3, 91), .captionRight = 689, .tab = 21,
     .hint = "Enter the amount by which you wish to spread the sales prices in the chart below",
     .section = initial, .key = "Spread", .form = ValueForm::Number,
     .reset = true, .sample = 4000,
     .input = &SaleInputs::spread},

    {.name = stateHasRun, .kind = State,
     .section = general, .key = "Run", .form = ValueForm::Flag},
    {.name = stateLastUpdate, .kind = State,
     .section = general, .key = "LastUpdate", .form = ValueForm::DateTime,
     .dynamic = Dynamic::Now},

    // What the Target Price window was last asked: the net proceeds wanted
    // after some months on the market. It starts from its help's example.
    {.name = stateTargetProceeds, .kind = State,
     .section = plan, .key = "TargetProceeds", .form = ValueForm::Number, .sample = 20000},
    {.name = stateTargetMonths, .kind = State,
     .section = plan, .key = "TargetMonths", .form = ValueForm::WholeNumber, .sample = 3},

    // Who and what the net gain report is for: its two header lines. Texts
    // of any kind, kept exactly as typed; no date until one is chosen, and
    // then the date chosen.
    {.name = stateSaleAddress, .kind = State,
     .section = saleDetails, .key = "Address", .form = ValueForm::QuotedText},
    {.name = stateSalePreparedFor, .kind = State,
     .section = saleDetails, .key = "PreparedFor", .form = ValueForm::QuotedText},
    {.name = stateSalePreparedOn, .kind = State,
     .section = saleDetails, .key = "PreparedOn", .form = ValueForm::Date},
};
// clang-format on

QVariant typed(const Figure &figure, double number, const Context &context)
{
    // A dynamic row takes its value from the context and ignores the number entirely, whether
    // sample or zero.
    switch (figure.dynamic) {
    case Dynamic::StartupMonthName:
        return context.startupMonthName;
    case Dynamic::StartupMonthInList:
        // For a start-up month of 3, this is the third entry of ClosingMonthNames(). A month
        // outside 1 to 12 gives an empty text rather than an out-of-range index.
        return context.startupMonth >= 1 && context.startupMonth <= 12
                   ? QString::fromLatin1(ClosingMonthNames()[context.startupMonth - 1])
                   : QString();
    case Dynamic::Now:
        return context.now;
    case Dynamic::None:
        break;
    }
    // Result labels hold money text, not a number. The sample 2128.94 of lblMonthlyCarryingCosts
    // becomes MoneyToText(2128.94, locale).
    if (figure.kind == ResultText)
        return MoneyToText(number, context.locale);
    switch (valueType(figure).id()) {
    case QMetaType::Int:
        // Truncates toward zero; the term's sample 360 gives 360.
        return int(number);
    case QMetaType::Bool:
        return number != 0;
    case QMetaType::QString:
        // Text and date rows ignore the number. Address and PreparedFor get an empty text, and
        // PreparedOn a null date, meaning no date chosen yet.
        return QString();
    case QMetaType::QDate:
        return QDate();
    default:
        return number;
    }
}

} // namespace

// In the order written above. Lookups and every loop over the catalogue see the rows in this
// order.
std::span<const Figure> all()
{
    return rows;
}

// A linear search by exact row name, for control object names and state names alike. It returns
// the first match, or nullptr when no row has that name.
const Figure *find(QAnyStringView name)
{
    for (const Figure &figure : rows) {
        if (QAnyStringView::equal(QLatin1StringView(figure.name), name))
            return &figure;
    }
    return nullptr;
}

// The row whose .input is the given SaleInputs member. Every caller must pass a member some row
// feeds, and debug builds assert this. Rows feeding whole-number members through .wholeInput are
// not matched here.
const Figure &feeding(double SaleInputs::*input)
{
    const auto row = std::find_if(std::begin(rows), std::end(rows),
                                  [input](const Figure &figure) { return figure.input == input; });
    Q_ASSERT(row != std::end(rows));
    return *row;
}

// The input row with the lowest tab place. Rows with a negative tab or a computed role are passed
// over, so focus never starts on a calculated field.
const Figure &firstInput()
{
    const Figure *first = nullptr;
    for (const Figure &figure : rows) {
        if (figure.tab >= 0 && figure.role == FigureRole::Input &&
            (!first || figure.tab < first->tab))
            first = &figure;
    }
    return *first;
}

// The first two numbers of each mask match the digit places of its picture in pictureOf(). Money
// shows 8 before the point and 2 after, Percent 3 and 4, Months 6 and none. Other kinds get a mask
// of zeros.
numbers::Mask maskOf(FigureKind kind)
{
    switch (kind) {
    case Money:
        return {8, 2, true};
    case Percent:
        return {3, 4, false};
    case Months:
        return {6, 0, false, true};
    default:
        return {0, 0, false};
    }
}

// Empty for kinds without an entry field, matching isEntryField().
QString pictureOf(FigureKind kind)
{
    switch (kind) {
    case Money:
        return QStringLiteral("##,###,###.##");
    case Percent:
        return QStringLiteral("###.####");
    case Months:
        return QStringLiteral("iiiiii");
    default:
        return {};
    }
}

// Exactly the kinds that maskOf() and pictureOf() give a real mask and picture.
bool isEntryField(const Figure &figure)
{
    return figure.kind == Money || figure.kind == Percent || figure.kind == Months;
}

// An empty text for rows without a caption. A caption is run through numbers::withCurrencySymbol()
// for the locale.
QString captionOf(const Figure &figure, const QLocale &locale)
{
    return figure.caption ? numbers::withCurrencySymbol(QString::fromLatin1(figure.caption), locale)
                          : QString();
}

// A spoken name wins over the caption. edtVDPSalesCommission has no caption, so it is named only
// by its spoken name, "Sales Commission $".
QString accessibleNameOf(const Figure &figure, const QLocale &locale)
{
    return figure.spokenName
               ? numbers::withCurrencySymbol(QString::fromLatin1(figure.spokenName), locale)
               : captionOf(figure, locale);
}

// The control's kind decides first. Only State rows, which have no control, fall through to their
// storage form: Run gives bool, LastUpdate QDateTime, TargetMonths int.
QMetaType valueType(const Figure &figure)
{
    switch (figure.kind) {
    case Money:
    case Percent:
        return QMetaType::fromType<double>();
    case Months:
        return QMetaType::fromType<int>();
    case MonthName:
    case ResultText:
        return QMetaType::fromType<QString>();
    case State:
        break;
    }
    switch (figure.form) {
    case ValueForm::WholeNumber:
        return QMetaType::fromType<int>();
    case ValueForm::Flag:
        return QMetaType::fromType<bool>();
    case ValueForm::Text:
    case ValueForm::QuotedText:
        return QMetaType::fromType<QString>();
    case ValueForm::DateTime:
        return QMetaType::fromType<QDateTime>();
    case ValueForm::Date:
        return QMetaType::fromType<QDate>();
    // Number and any unlisted form give double.
    case ValueForm::Number:
    case ValueForm::None:
        break;
    }
    return QMetaType::fromType<double>();
}

// A row's sample passed through typed(), so it has the row's own type or its dynamic value.
QVariant sampleValue(const Figure &figure, const Context &context)
{
    return typed(figure, figure.sample, context);
}

// The same as sampleValue(), but from the row's .zero number.
QVariant zeroValue(const Figure &figure, const Context &context)
{
    return typed(figure, figure.zero, context);
}

// Fills SaleInputs from the worksheet through two callbacks, one asked for a row's number and one
// for its text. The closing-month box is read by its text, through ClosingMonthNumber(). Other
// whole-number rows are rounded to the nearest whole, so 359.6 gives 360. Number rows are copied
// as they are. Rows with neither member, such as computed and state rows, are never asked. A row
// with both members sets only the whole number.
SaleInputs readInputs(const NumberOf &number, const TextOf &text)
{
    SaleInputs in;
    for (const Figure &figure : rows) {
        if (figure.kind == MonthName && figure.wholeInput)
            in.*figure.wholeInput = ClosingMonthNumber(text(figure));
        else if (figure.wholeInput)
            in.*figure.wholeInput = int(std::lround(number(figure)));
        else if (figure.input)
            in.*figure.input = number(figure);
    }
    return in;
}

} // namespace figures

#pragma once

#include "LocaleNumbers.h"
#include "SaleCalculation.h"

#include <QDateTime>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>
#include <span>

// The catalogue of figures: one row for every figure the program keeps or
// shows. The worksheet builds its controls from it, the recalculation reads
// its inputs and writes its results through it, the value file takes its
// keys, both value sets and the reset order come from it, and the net gain
// report its slots. A new worksheet field is one row here plus its
// arithmetic.

enum class FigureKind {
    Money,      // entry field, mask "##,###,###.##"
    Percent,    // entry field, mask "###.####"
    Months,     // entry field, mask "iiiiii": whole months
    MonthName,  // the editable closing-month box: free text
    ResultText, // a result label: an amount as money text, written by the recalculation
    State,      // kept in the value file only: the main window's own state
};

// Input controls are the user's; computed ones show a result and are
// overwritten by the next recalculation.
enum class FigureRole { Input, Computed };

// How a value is written in the value file. QuotedText keeps any text as it
// was, blanks around it and every character included (QuotedText.h in the
// store); Date is an ISO date ("2026-06-15"), or nothing for a date not chosen.
enum class ValueForm { None, Number, WholeNumber, Flag, Text, DateTime, QuotedText, Date };

// Where a control sits.
enum class Panel {
    None,       // no control (window state)
    Main,       // pnlMain, the panel of the worksheet's fields
    GridHeader, // pnlGridHeader, the strip above the results grid
    Hidden,     // a panel that is never shown
};

// How a figure is written into its slot of the net gain report.
enum class SlotForm {
    Money,   // the field's value as MoneyToText
    Percent, // the field's value as PercentToText
    Shown,   // the text the control shows
};

// A value that is not a fixed number: taken when a value set or a default
// is made.
enum class Dynamic {
    None,
    StartupMonthName,   // the start-up month in the user's language
    StartupMonthInList, // the start-up month as the closing-month list names it
    Now,                // the current local date and time
};

// What the recalculation shows in a computed control.
enum class Result {
    None,
    MonthlyPayment,
    Commission,
    PropertyTaxesDue,
    TransferTaxesDue,
    CarryingCosts,
    TransactionCosts,
};

struct Figure
{
    const char *name; // the control's object name, or the state's name
    FigureKind kind;
    FigureRole role = FigureRole::Input;

    // The control: its label's caption ("$" stands for the user's currency
    // symbol), where it sits, its place in the Tab order (-1: none), the
    // status-bar hint and the F1 help topic (0: the window's own).
    const char *caption = nullptr;
    Panel panel = Panel::None;
    QRect rect = QRect();  // within its panel
    int captionRight = 0;  // the caption ends here, right-aligned
    bool boldCaption = false;
    int tab = -1;
    const char *hint = nullptr;
    int helpContext = 0;
    // What a screen reader calls the control where no caption names it.
    const char *spokenName = nullptr;

    // The value file. Rows are in the order in which it is written.
    const char *section = nullptr;
    const char *key = nullptr;
    ValueForm form = ValueForm::None;

    // The value sets. A row that is reset is set by both resets, in row
    // order. A result label's amounts are shown as money text; the state's
    // sample value is its default in the value file.
    bool reset = false;
    double sample = 0;
    double zero = 0;
    Dynamic dynamic = Dynamic::None;

    // The net gain report's slot this figure fills.
    const char *slot = nullptr;
    SlotForm slotForm = SlotForm::Money;

    // The recalculation: the input it feeds, or the result it shows.
    double SaleInputs::*input = nullptr;
    int SaleInputs::*wholeInput = nullptr; // the term, the closing month's number
    Result result = Result::None;
};

// The names of the main window's state in the catalogue.
inline constexpr char stateValueSet[] = "valueSet";
inline constexpr char stateStartupMonth[] = "startupMonthName";
inline constexpr char stateHasRun[] = "hasRun";
inline constexpr char stateLastUpdate[] = "lastUpdate";
inline constexpr char stateTargetProceeds[] = "targetProceeds";
inline constexpr char stateTargetMonths[] = "targetMonths";
inline constexpr char stateSaleAddress[] = "saleAddress";
inline constexpr char stateSalePreparedFor[] = "salePreparedFor";
inline constexpr char stateSalePreparedOn[] = "salePreparedOn";

namespace figures {

// Every row, in the value file's order.
std::span<const Figure> all();

// The row of `name`; nullptr when there is none.
const Figure *find(QAnyStringView name);

// The input controls of the worksheet in Tab order: the first one takes the
// cursor after a reset.
const Figure &firstInput();

// The row that feeds `input` into the calculation.
const Figure &feeding(double SaleInputs::*input);

// The mask of an entry field of `kind` (Money, Percent or Months) and its picture.
numbers::Mask maskOf(FigureKind kind);
QString pictureOf(FigureKind kind);

bool isEntryField(const Figure &figure);

// The caption as shown under `locale`.
QString captionOf(const Figure &figure, const QLocale &locale = QLocale());
// The name a screen reader gives the control: its caption, or its spoken name.
QString accessibleNameOf(const Figure &figure, const QLocale &locale = QLocale());

// What a value set or a default depends on besides the rows.
struct Context
{
    QLocale locale;
    int startupMonth = 0; // 1 to 12
    QString startupMonthName;
    QDateTime now;
};

// The value of `figure` in its own type: a double for amounts and percents,
// an int for the term and the value-set selector, a QString for the month
// and the result labels' texts, a bool for a flag, a QDateTime for a time, a
// QDate (null until one is chosen) for a date.
QVariant sampleValue(const Figure &figure, const Context &context);
QVariant zeroValue(const Figure &figure, const Context &context);

// The type sampleValue() and zeroValue() give for `figure`.
QMetaType valueType(const Figure &figure);

// Reads the recalculation's inputs through `number` (the value of an entry
// field) and `text` (the closing-month box): an unreadable field counts 0.
using NumberOf = std::function<double(const Figure &)>;
using TextOf = std::function<QString(const Figure &)>;
SaleInputs readInputs(const NumberOf &number, const TextOf &text);

} // namespace figures

#pragma once

#include "ModalRun.h"
#include "SaleCalculation.h"

#include <QDialog>

#include <functional>
#include <optional>

class NumericField;
class QLabel;
class QPushButton;
class QSpinBox;

// The Target Price dialog: what the house must sell for to leave the seller a
// chosen amount after a chosen number of months on the market, and the price
// at which it leaves nothing. It works from the worksheet's inputs as they
// stand when it opens and recomputes at every change of its two fields.
// "Use This Price" closes it with the price needed, to the cent, for the
// caller to put into the desired sales price; "Close" and Escape close it
// without one.
class TfrmTargetPrice : public QDialog
{
    Q_OBJECT

public:
    // Places a dialog over the main window (the main window's CenterForm).
    using CenterFormFn = std::function<void(QWidget *dialog)>;
    // Opens the help topic with this context number (F1 in the dialog).
    using HelpFn = std::function<void(int context)>;

    static constexpr int helpContext = 200;
    static constexpr int maxMonths = 12;
    static constexpr char caption[] = "Target Price";
    static constexpr char noPriceText[] =
        "None: the commission and transfer tax take the whole price";

    // What the dialog leaves behind when it closes.
    struct Outcome
    {
        double target = 0;
        int months = 0;
        // The price needed, rounded to the cent, when "Use This Price" closed it.
        std::optional<double> price;
    };

    // Has `mainWindow` repaint what is pending, shows the dialog modally over
    // it for `inputs`, starting from `target` and `months`, and frees it when
    // it closes, also when an error escapes. Only the main window waits: the
    // help window stays usable beside the dialog.
    static Outcome openModal(QWidget *mainWindow, const SaleInputs &inputs, double target,
                             int months, const CenterFormFn &centerForm, const HelpFn &help = {});
    // Tests drive the dialog in place of its modal run; empty restores exec().
    using RunFn = ModalRun<TfrmTargetPrice>::Handler;
    static void setRunHandler(RunFn run) { ModalRun<TfrmTargetPrice>::setHandler(std::move(run)); }

    TfrmTargetPrice(const SaleInputs &inputs, double target, int months,
                    const CenterFormFn &centerForm = {}, const HelpFn &help = {},
                    QWidget *mainWindow = nullptr);

    Outcome outcome() const;
    double target() const;
    int months() const;
    // Set once "Use This Price" has closed the dialog.
    std::optional<double> chosenPrice() const { return m_chosenPrice; }

    // The largest amount the desired sales price field holds.
    static constexpr double largestPrice = 99999999.99;

private:
    void recalculate();
    void showResults(const QString &needed, const QString &breakEven);
    void showFault();
    void btnUseThisPriceClick();
    QString explanation(double target, int months, double fixedCosts, double carryingCosts) const;

    SaleInputs m_inputs;
    HelpFn m_help;
    std::optional<double> m_priceNeeded; // rounded to the cent; unset when there is none
    std::optional<double> m_chosenPrice;

    NumericField *edtTargetProceeds = nullptr;
    QSpinBox *edtTargetMonths = nullptr;
    QLabel *lblPriceNeeded = nullptr;
    QLabel *lblBreakEven = nullptr;
    QLabel *lblTargetExplanation = nullptr;
    QPushButton *btnUseThisPrice = nullptr;
    QPushButton *btnClose = nullptr;
};

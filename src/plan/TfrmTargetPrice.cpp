/*
 * Works out, from the worksheet's SaleInputs, the sales price needed to take home a wanted net
 * amount after a number of months on the market, together with the break-even price. The
 * constructor fills both inputs and calls recalculate. After that, recalculate runs on each
 * keystroke in the amount and each change of months. It sets m_priceNeeded only for a usable
 * price, and Use This Price is enabled from that. btnUseThisPriceClick copies the price to
 * m_chosenPrice and accepts. openModal returns outcome() however the dialog closed, so the caller
 * gets the target and months entered even when no price was taken.
 */
#include "TfrmTargetPrice.h"

#include "Errors.h"
#include "FloatingPoint.h"
#include "Hints.h"
#include "LocaleNumbers.h"
#include "MoneyText.h"
#include "NumericField.h"
#include "TargetPrice.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The worksheet's font: the dialog speaks of the worksheet's figures.
QFont arial(bool bold = false)
{
    // Arial is listed first, with Liberation Sans as a fallback where Arial is missing. A pixel
    // size keeps the text the same size whatever the screen's scaling of point sizes.
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(12);
    f.setBold(bold);
    return f;
}

// The result column is wide enough for the longest result, the text saying
// there is no price, on one line.
constexpr int resultWidth = 360;
// The caption column's minimum width. It is also part of the explanation's width.
constexpr int captionWidth = 170;
// Room for the explanation's longest form, so the dialog keeps its size as
// the figures change.
constexpr int explanationLines = 4;

// Plain text format keeps captions and amounts from being read as rich text.
QLabel *plainLabel(const QString &text, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (bold)
        label->setFont(arial(true));
    return label;
}

} // namespace

// The unique_ptr frees the dialog when the run returns. The outcome is read from it first.
TfrmTargetPrice::Outcome TfrmTargetPrice::openModal(QWidget *mainWindow, const SaleInputs &inputs,
                                                    double target, int months,
                                                    const CenterFormFn &centerForm,
                                                    const HelpFn &help)
{
    if (mainWindow)
        mainWindow->repaint();
    const auto dialog =
        std::make_unique<TfrmTargetPrice>(inputs, target, months, centerForm, help, mainWindow);
    ModalRun<TfrmTargetPrice>::run(*dialog);
    return dialog->outcome();
}

TfrmTargetPrice::TfrmTargetPrice(const SaleInputs &inputs, double target, int months,
                                 const CenterFormFn &centerForm, const HelpFn &help,
                                 QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint)
    , m_inputs(inputs)
    , m_help(help)
{
    setObjectName(QStringLiteral("frmTargetPrice"));
    setWindowTitle(QString::fromLatin1(caption));
    setWindowModality(Qt::WindowModal);
    setFont(arial());
    hints::setHelpContext(this, helpContext);

    // "$" stands for the user's currency, as in the worksheet's captions.
    const QString wantCaption =
        numbers::withCurrencySymbol(QStringLiteral("Net proceeds you want $"), locale());
    const QString monthsCaption = QStringLiteral("Months on the market");
    const QString neededCaption = QStringLiteral("Sales price needed");
    const QString breakEvenCaption = QStringLiteral("Break-even price");

    edtTargetProceeds = new NumericField(NumericField::Kind::Money, this);
    edtTargetProceeds->setObjectName(QStringLiteral("edtTargetProceeds"));
    edtTargetProceeds->setAccessibleName(QStringLiteral("Net proceeds you want"));
    // Fixed widths keep the inputs the same size as the figures change.
    edtTargetProceeds->setFixedWidth(121);
    hints::setHint(edtTargetProceeds,
                   QStringLiteral("Enter the amount you want to take home from the sale, after "
                                  "the loans and every cost of the sale are paid."));

    edtTargetMonths = new QSpinBox(this);
    edtTargetMonths->setObjectName(QStringLiteral("edtTargetMonths"));
    edtTargetMonths->setAccessibleName(monthsCaption);
    // Months run from 0 to maxMonths. The spin box will not hold a value outside that range.
    edtTargetMonths->setRange(0, maxMonths);
    edtTargetMonths->setFixedWidth(64);
    edtTargetMonths->setAlignment(Qt::AlignRight);
    hints::setHint(edtTargetMonths,
                   QStringLiteral("Enter how many months the house may stay on the market before "
                                  "it sells, from 0 to 12."));

    lblPriceNeeded = plainLabel(QString(), this, true);
    lblPriceNeeded->setObjectName(QStringLiteral("lblPriceNeeded"));
    lblPriceNeeded->setAccessibleName(neededCaption);
    hints::setHint(lblPriceNeeded, QStringLiteral("The sales price that leaves you the amount you "
                                                  "want after those months on the market."));
    lblBreakEven = plainLabel(QString(), this, true);
    lblBreakEven->setObjectName(QStringLiteral("lblBreakEven"));
    lblBreakEven->setAccessibleName(breakEvenCaption);
    hints::setHint(lblBreakEven,
                   QStringLiteral("The sales price that leaves you nothing after those months; "
                                  "below it you bring money to the closing."));
    for (QLabel *result : {lblPriceNeeded, lblBreakEven})
        result->setFixedWidth(resultWidth);

    lblTargetExplanation = plainLabel(QString(), this);
    lblTargetExplanation->setObjectName(QStringLiteral("lblTargetExplanation"));
    lblTargetExplanation->setAccessibleName(QStringLiteral("How the prices are worked out"));
    lblTargetExplanation->setWordWrap(true);
    lblTargetExplanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The explanation spans both columns: caption column, result column and the 12-pixel spacing,
    // 170 + 360 + 12 = 542 pixels.
    lblTargetExplanation->setFixedWidth(captionWidth + resultWidth + 12);
    lblTargetExplanation->setMinimumHeight(explanationLines *
                                           lblTargetExplanation->fontMetrics().lineSpacing());

    btnUseThisPrice = new QPushButton(QStringLiteral("&Use This Price"), this);
    btnUseThisPrice->setObjectName(QStringLiteral("btnUseThisPrice"));
    btnUseThisPrice->setDefault(true);
    hints::setHint(btnUseThisPrice,
                   QStringLiteral("Put the sales price needed into Your Desired Sales Price and "
                                  "work out the worksheet again."));
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    hints::setHint(btnClose, QStringLiteral("Close this window and leave the worksheet as it is."));
    // Some styles pack a button's text tightly; these keep room around it.
    for (QPushButton *button : {btnUseThisPrice, btnClose}) {
        const QString text = button->text().remove(QLatin1Char('&'));
        button->setMinimumWidth(std::max(88, button->fontMetrics().horizontalAdvance(text) + 28));
    }

    auto *wantLabel = plainLabel(wantCaption, this);
    wantLabel->setBuddy(edtTargetProceeds);
    auto *monthsLabel = plainLabel(monthsCaption, this);
    monthsLabel->setBuddy(edtTargetMonths);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto *grid = new QGridLayout(this);
    // The dialog is fixed at the size its contents need and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(12);
    grid->setColumnMinimumWidth(0, captionWidth);
    grid->addWidget(wantLabel, 0, 0);
    grid->addWidget(edtTargetProceeds, 0, 1, Qt::AlignLeft);
    grid->addWidget(monthsLabel, 1, 0);
    grid->addWidget(edtTargetMonths, 1, 1, Qt::AlignLeft);
    grid->addWidget(rule, 2, 0, 1, 2);
    grid->addWidget(plainLabel(neededCaption + QLatin1Char(':'), this, true), 3, 0);
    grid->addWidget(lblPriceNeeded, 3, 1);
    grid->addWidget(plainLabel(breakEvenCaption + QLatin1Char(':'), this, true), 4, 0);
    grid->addWidget(lblBreakEven, 4, 1);
    grid->addWidget(lblTargetExplanation, 5, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(btnUseThisPrice);
    buttons->addWidget(btnClose);
    grid->addLayout(buttons, 6, 0, 1, 2);

    setTabOrder(edtTargetProceeds, edtTargetMonths);
    setTabOrder(edtTargetMonths, btnUseThisPrice);
    setTabOrder(btnUseThisPrice, btnClose);

    // Values are set before the signals are connected, so setting them does not trigger
    // recalculation; one explicit call follows.
    edtTargetProceeds->setValue(target);
    // Months from the caller are clamped into range: 15 becomes maxMonths, and -2 becomes 0.
    edtTargetMonths->setValue(std::clamp(months, 0, maxMonths));
    recalculate();

    // Every keystroke counts, not only leaving the field.
    connect(edtTargetProceeds, &QLineEdit::textEdited, this,
            [this] { errors::guard(this, [this] { recalculate(); }); });
    connect(edtTargetMonths, &QSpinBox::valueChanged, this,
            [this] { errors::guard(this, [this] { recalculate(); }); });
    connect(btnUseThisPrice, &QPushButton::clicked, this,
            [this] { errors::guard(this, [this] { btnUseThisPriceClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    hints::installHelpKey(this, [this](int context) {
        if (m_help)
            m_help(context);
    });

    // A screen reader describes an entry field by what its hint asks for.
    for (QWidget *field :
         {static_cast<QWidget *>(edtTargetProceeds), static_cast<QWidget *>(edtTargetMonths)})
        field->setAccessibleDescription(hints::hint(field));

    edtTargetProceeds->setFocus(Qt::OtherFocusReason);
    edtTargetProceeds->selectAll();
    adjustSize();
    if (centerForm)
        centerForm(this);
}

TfrmTargetPrice::Outcome TfrmTargetPrice::outcome() const
{
    // m_chosenPrice is empty unless Use This Price was clicked while a usable price was shown.
    return {target(), months(), m_chosenPrice};
}

double TfrmTargetPrice::target() const
{
    return edtTargetProceeds->value();
}

int TfrmTargetPrice::months() const
{
    return edtTargetMonths->value();
}

void TfrmTargetPrice::recalculate()
{
    // m_priceNeeded is cleared first, so every early return leaves no usable price and Use This
    // Price disabled.
    m_priceNeeded.reset();
    const double wanted = target();
    const int k = months();
    TargetPrice result;
    try {
        result = CalculateTargetPrice(m_inputs, wanted, k);
    } catch (const FloatingPointError &) {
        errors::log(std::current_exception());
        showFault();
        return;
    }

    // When CalculateTargetPrice reports no solution, both results show noPriceText and the
    // explanation gives the combined commission and transfer tax percentage.
    if (!result.solvable) {
        const QString none = QString::fromLatin1(noPriceText);
        showResults(none, none);
        lblTargetExplanation->setText(
            QStringLiteral("The commission and transfer tax come to %1 of the price, so no price "
                           "leaves anything for the loans and the other costs of the sale.")
                .arg(PercentToText(m_inputs.commissionPercent + m_inputs.transferTaxPercent)));
        btnUseThisPrice->setEnabled(false);
        return;
    }

    // The price needed is rounded to cents before it is shown or used. The break-even price is
    // shown as returned.
    const double price = RoundToCents(result.priceNeeded);
    showResults(MoneyToText(price), MoneyToText(result.breakEven));
    QString text = explanation(wanted, k, result.fixedCosts, result.carryingCosts);
    // A price beyond largestPrice is still shown, but it is not stored as usable, so it cannot be
    // put into the worksheet.
    if (std::fabs(price) > largestPrice) {
        text += QStringLiteral(" This price is more than Your Desired Sales Price can hold.");
    } else {
        m_priceNeeded = price;
    }
    lblTargetExplanation->setText(text);
    btnUseThisPrice->setEnabled(m_priceNeeded.has_value());
}

QString TfrmTargetPrice::explanation(double wanted, int k, double fixedCosts,
                                     double carryingCosts) const
{
    const QString share = PercentToText(m_inputs.commissionPercent + m_inputs.transferTaxPercent);
    QString carrying;
    // The carrying-cost clause is left out for 0 months, singular for 1, and per month above that.
    // For 3 months it reads "and 3 months of carrying costs at" the amount "a month".
    if (k == 1)
        carrying =
            QStringLiteral(" and 1 month of carrying costs at %1").arg(MoneyToText(carryingCosts));
    else if (k > 1)
        carrying = QStringLiteral(" and %1 months of carrying costs at %2 a month")
                       .arg(QLocale().toString(k), MoneyToText(carryingCosts));
    // share is the combined commission and transfer tax rate. fixedCosts and wanted are shown as
    // money.
    return QStringLiteral("The price needed, less %1 of it for commission and transfer tax, pays "
                          "%2 for your loans, fees and taxes due%3, and leaves the %4 you want; "
                          "the break-even price leaves nothing.")
        .arg(share, MoneyToText(fixedCosts), carrying, MoneyToText(wanted));
}

void TfrmTargetPrice::showResults(const QString &needed, const QString &breakEven)
{
    // A screen reader names each result by its caption; the amount itself
    // goes with it as the description, or it would not be heard at all.
    for (auto [label, text] :
         {std::pair{lblPriceNeeded, needed}, std::pair{lblBreakEven, breakEven}}) {
        // Each amount is also set as the label's accessible description, since the accessible name
        // holds only the caption.
        label->setText(text);
        label->setAccessibleDescription(text);
    }
}

void TfrmTargetPrice::showFault()
{
    // A dash stands in both results while the figures cannot be worked out.
    const QString none = QStringLiteral("-");
    showResults(none, none);
    // The message's own line breaks are "\n\r"; a label would draw the "\r"
    // as a stray character at the start of the next line.
    lblTargetExplanation->setText(calculationErrorMessage().remove(QLatin1Char('\r')));
    // Use This Price stays disabled; m_priceNeeded was already cleared in recalculate.
    btnUseThisPrice->setEnabled(false);
}

void TfrmTargetPrice::btnUseThisPriceClick()
{
    // Without a usable price, the dialog neither records a price nor closes. This also covers a
    // direct call while the button is disabled.
    if (!m_priceNeeded)
        return;
    m_chosenPrice = m_priceNeeded;
    accept();
}

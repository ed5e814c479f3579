/*
 * Builds the sale worksheet from the figure catalogue and runs its one recalculation. Each
 * catalogue row with a panel becomes a control on pnlMain, the grid header or a hidden panel; it
 * is recorded in m_controls, and tabbed controls are chained into Tab order. Leaving a field, or
 * the user changing the month, reaches CalcVDP through recalculateFrom and errors::guard.
 * recalculate reads inputs() back from the controls, writes each stage with showResult, fills the
 * grid and keeps its numbers.
 */
#include "Worksheet.h"

#include "Errors.h"
#include "Figures.h"
#include "Hints.h"
#include "MoneyText.h"
#include "MonthBox.h"
#include "NumericField.h"
#include "ResultLabel.h"
#include "ResultsGrid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// The panels stack: pnlMain ends at y 371 (50 + 321), where pnlEffects starts, and 371 + 156
// reaches the widget's height of 527.
constexpr QRect mainPanelGeometry(15, 50, 761, 321);
constexpr QRect effectsPanelGeometry(0, 371, 790, 156);
constexpr int gridHeaderHeight = 26;

// What a screen reader adds to the name of a field the program fills in.
constexpr char calculatedDescription[] =
    "Calculated from the figures you enter; what you type here is replaced.";

// Arial where installed, else Liberation Sans; sized in pixels, not points.
QFont arial(int pixelSize, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The worksheet's controls in Tab order; those without a Tab place after them.
QList<const Figure *> controlsInTabOrder()
{
    QList<const Figure *> controls;
    for (const Figure &figure : figures::all()) {
        if (figure.panel != Panel::None)
            controls.append(&figure);
    }
    // Casting to unsigned turns a tab of -1 into the largest value, so untabbed controls sort
    // after every numbered one; the stable sort keeps catalogue order among equals: tabs 2, -1, 0
    // become 0, 2, -1.
    std::stable_sort(controls.begin(), controls.end(), [](const Figure *a, const Figure *b) {
        return unsigned(a->tab) < unsigned(b->tab); // -1 last
    });
    return controls;
}

} // namespace

Worksheet::Worksheet(QWidget *parent, const StartValues &start)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("worksheet"));
    setFixedSize(width, height);
    setFont(arial(12));

    auto *heading = new QLabel(QStringLiteral("Home Sales Transaction Details"), this);
    heading->setFont(arial(19));
    heading->setGeometry(15, 2, 500, 23);
    auto *prompt =
        new QLabel(QStringLiteral("Enter the numbers related to selling your home:"), this);
    prompt->setFont(arial(19));
    prompt->setGeometry(15, 25, 600, 23);

    m_mainPanel = new QWidget(this);
    m_mainPanel->setObjectName(QStringLiteral("pnlMain"));
    m_mainPanel->setGeometry(mainPanelGeometry);
    // Must run before the control loop: figures of Panel::GridHeader are parented to m_gridHeader,
    // which this creates.
    buildEffectsPanel();
    m_hiddenPanel = new QWidget(this);
    m_hiddenPanel->setObjectName(QStringLiteral("pnlHidden"));
    // Figures of any other panel land here: their controls exist, are found by name and feed
    // inputs(), but never show.
    m_hiddenPanel->hide();

    QWidget *previous = nullptr;
    for (const Figure *figure : controlsInTabOrder()) {
        buildControl(*figure, start ? start(*figure) : QVariant());
        QWidget *control = m_controls.value(figure);
        // Untabbed controls sort last, so skipping them and the result labels leaves one unbroken
        // chain of the rest.
        if (figure->tab < 0 || figure->kind == FigureKind::ResultText)
            continue;
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }

    // Each lambda captures its own field, so recalculateFrom gets the field that was left as its
    // sender.
    for (NumericField *f : std::as_const(m_fields))
        connect(f, &NumericField::exited, this, [this, f] { recalculateFrom(f); });
    // This and the connections below dereference m_closingMonth, so the catalogue must hold a
    // MonthName row.
    connect(m_closingMonth, &MonthBox::exited, this, [this] { recalculateFrom(m_closingMonth); });
    // Only the user's own changes count: typing, or picking from the list.
    // Text set from code (a reset, the month fix below) recalculates nothing.
    connect(m_closingMonth->lineEdit(), &QLineEdit::textEdited, this,
            [this] { recalculateFrom(m_closingMonth); });
    connect(m_closingMonth, &QComboBox::activated, this,
            [this] { recalculateFrom(m_closingMonth); });
}

Worksheet::~Worksheet()
{
    // Deleting the focused field moves the focus, which would "leave" it and
    // recalculate on a worksheet that is already half gone.
    for (NumericField *f : std::as_const(m_fields))
        f->disconnect(this);
    // The box and its line edit are separate senders, so each is cut.
    m_closingMonth->disconnect(this);
    m_closingMonth->lineEdit()->disconnect(this);
}

void Worksheet::buildControl(const Figure &figure, const QVariant &start)
{
    QWidget *panel = figure.panel == Panel::Main         ? m_mainPanel
                     : figure.panel == Panel::GridHeader ? m_gridHeader
                                                         : m_hiddenPanel;
    const QString caption = figures::captionOf(figure, locale());
    // Captions end at captionRight; a row without a caption gets no label, and labelBy then does
    // nothing.
    QLabel *label = figure.caption ? addLabel(panel, caption, figure.captionRight,
                                              figure.rect.top(), figure.boldCaption)
                                   : nullptr;
    const QString name = QString::fromLatin1(figure.name);
    QWidget *control = nullptr;

    switch (figure.kind) {
    case FigureKind::MonthName:
        m_closingMonth = new MonthBox(panel);
        if (start.isValid())
            m_closingMonth->setEditText(start.toString());
        control = m_closingMonth;
        // The text part of the box is a control of its own to a screen reader.
        describe(m_closingMonth->lineEdit(), figures::accessibleNameOf(figure, locale()),
                 figure.role);
        break;
    case FigureKind::ResultText: {
        // Until the first result arrives the label shows unsetResultText; it is also handed its
        // caption label.
        auto *result = new ResultLabel(start.isValid() ? start.toString()
                                                       : QString::fromLatin1(unsetResultText),
                                       label, panel);
        result->setFont(arial(12, true));
        result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (figure.result == Result::CarryingCosts ? m_carryingCosts : m_closingCosts) = result;
        control = result;
        break;
    }
    case FigureKind::Money:
    case FigureKind::Percent:
    case FigureKind::Months: {
        auto *field = new NumericField(figure.kind, panel, start.isValid() ? start.toDouble() : 0);
        field->setRole(figure.role);
        // Every numeric field is listed whatever its panel, so each one recalculates on exit and
        // field() finds it.
        m_fields.append(field);
        control = field;
        break;
    }
    case FigureKind::State:
        // The window's state has no control: returning here keeps it out of m_controls, so
        // control() yields nullptr for it.
        return;
    }
    control->setObjectName(name);
    control->setGeometry(figure.rect);
    // The hint is set before describe below, which reads it back as the description.
    if (figure.hint)
        hints::setHint(control, QString::fromLatin1(figure.hint));
    if (figure.helpContext)
        hints::setHelpContext(control, figure.helpContext);
    if (figure.kind != FigureKind::ResultText) {
        describe(control, figures::accessibleNameOf(figure, locale()), figure.role);
        labelBy(label, control);
    }
    m_controls.insert(&figure, control);
}

void Worksheet::buildEffectsPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlEffects"));
    panel->setGeometry(effectsPanelGeometry);

    m_gridHeader = new QWidget(panel);
    m_gridHeader->setObjectName(QStringLiteral("pnlGridHeader"));
    m_gridHeader->setGeometry(0, 0, width, gridHeaderHeight);
    auto *caption = new QLabel(
        QStringLiteral(
            "NET PROCEEDS:  Profits (Sales Proceeds) Diminish with Each Month the House is On "
            "the Market"),
        m_gridHeader);
    caption->setFont(arial(12, true));
    caption->setGeometry(6, 3, 560, 21);

    m_grid = new ResultsGrid(panel);
    m_grid->setObjectName(QStringLiteral("grdResults"));
    // The grid fills the rest of the effects panel under the header: 156 - 26 = 130 pixels high.
    m_grid->setGeometry(0, gridHeaderHeight, width,
                        effectsPanelGeometry.height() - gridHeaderHeight);
}

void Worksheet::describe(QWidget *control, const QString &name, NumericField::Role role)
{
    // A screen reader names the control by its caption. It describes an
    // entry field by what its status-bar hint asks for, and a computed one
    // as calculated.
    control->setAccessibleName(name);
    if (role == NumericField::Role::Computed)
        control->setAccessibleDescription(QString::fromLatin1(calculatedDescription));
    else
        control->setAccessibleDescription(hints::longPart(hints::nearestHint(control)).trimmed());
}

void Worksheet::labelBy(QLabel *caption, QWidget *control)
{
    // The caption labels the control for assistive tools; on Linux Qt names a
    // combo box by its text and leaves its label to this relation. A caption
    // with an ampersand would turn it into an access key, so it stays
    // without; the control's own name covers it.
    if (caption && !caption->text().contains(QLatin1Char('&')))
        caption->setBuddy(control);
}

QLabel *Worksheet::addLabel(QWidget *panel, const QString &caption, int right, int top, bool bold)
{
    auto *label = new QLabel(caption, panel);
    label->setTextFormat(Qt::PlainText);
    if (bold)
        label->setFont(arial(12, true));
    // The width fits the text plus 4 pixels, and the right edge sits at `right`: an advance of 96
    // gives w 100 and x = right - 100.
    const int w = label->fontMetrics().horizontalAdvance(caption) + 4;
    label->setGeometry(right - w, top, w, 21);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

NumericField *Worksheet::field(QAnyStringView name) const
{
    for (NumericField *f : m_fields) {
        if (QAnyStringView::equal(f->objectName(), name))
            return f;
    }
    return nullptr;
}

QWidget *Worksheet::control(const Figure &figure) const
{
    return m_controls.value(&figure);
}

SaleInputs Worksheet::inputs() const
{
    return figures::readInputs(
        [this](const Figure &figure) {
            // Only numeric fields give a number; any other control, or none, reads as 0.
            auto *f = qobject_cast<NumericField *>(control(figure));
            return f ? f->value() : 0.0;
        },
        [this](const Figure &) { return m_closingMonth->currentText(); });
}

void Worksheet::showResult(Result result, double value)
{
    // Every catalogue row carrying this result is written, so one value can reach several
    // controls; a field takes the number, a label its money text.
    for (const Figure &figure : figures::all()) {
        if (figure.result != result)
            continue;
        QWidget *target = control(figure);
        if (auto *f = qobject_cast<NumericField *>(target))
            f->setValue(value);
        else if (auto *label = qobject_cast<QLabel *>(target))
            label->setText(MoneyToText(value));
    }
}

void Worksheet::CalcVDP(QObject *sender)
{
    try {
        recalculate(sender);
    } catch (...) {
        Q_EMIT recalculationFailed();
        throw;
    }
}

void Worksheet::recalculate(QObject *sender)
{
    // Show what was just typed before the results change.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);

    // Emitted before any arithmetic, so even a recalculation that fails makes printing available.
    Q_EMIT allowPrintingRequested();

    // A text naming no known month becomes the first name, only when the box started this;
    // setEditText emits no textEdited, so this does not recurse.
    if (sender == m_closingMonth && ClosingMonthNumber(m_closingMonth->currentText()) == 0)
        m_closingMonth->setEditText(QString::fromLatin1(ClosingMonthNames()[0]));

    // Each stage's results are shown before the next stage runs, so a failed
    // stage leaves the earlier ones on screen.
    const SaleInputs in = inputs();
    // The annual percent becomes a monthly fraction: 6 gives 6 / 1200 = 0.005.
    const double pi = MonthlyPayment(in.term, in.interestRate / 1200, in.loanAmount);
    showResult(Result::MonthlyPayment, pi);

    const SaleCharges charges = CalculateCharges(in);
    showResult(Result::Commission, charges.commission);
    showResult(Result::PropertyTaxesDue, charges.propertyTaxesDue);
    showResult(Result::TransferTaxesDue, charges.transferTaxesDue);

    const double carrying = CarryingCosts(in, pi);
    showResult(Result::CarryingCosts, carrying);
    showResult(Result::TransactionCosts, TransactionCosts(in, charges));

    m_grid->prepare();
    ProceedsGrid grid;
    // Grid row j goes to table row j + 1, past row 0 of column titles.
    for (int j = 0; j < gridPriceRows; ++j) {
        grid[j] = CalculateGridRow(in, charges.netProceeds, carrying, j);
        for (int i = 0; i < gridColumns; ++i)
            m_grid->setCellText(j + 1, i, WholeMoneyToText(grid[j][i]));
    }
    // Kept only once every row is written: a failure inside the loop leaves the previous grid in
    // m_lastGrid.
    m_lastGrid = grid;
    Q_EMIT recalculated();
}

void Worksheet::recalculateFrom(QObject *sender)
{
    // The recalculation runs inside errors::guard, which is also given the control that started
    // it.
    errors::guard(sender, [this, sender] { CalcVDP(sender); });
}

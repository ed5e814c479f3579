#pragma once

#include "NumericField.h"
#include "SaleCalculation.h"

#include <QWidget>

#include <functional>
#include <optional>

class MonthBox;
class QLabel;
class ResultsGrid;

// The worksheet of the main window: the headings, the panel of fields pnlMain,
// the two result labels, and pnlEffects with the interval field and the
// results grid. The controls themselves hold the figures; every other part of
// the program reads and writes them by their object names.
class Worksheet : public QWidget
{
    Q_OBJECT

public:
    static constexpr int width = 790;
    static constexpr int height = 527;
    static constexpr char unsetResultText[] = "$99,9999.99";

    // The value each control starts with: a double for a numeric field, a
    // QString for the closing-month box and the result labels; an invalid
    // QVariant leaves the control's own start value.
    using StartValues = std::function<QVariant(const Figure &figure)>;

    explicit Worksheet(QWidget *parent = nullptr, const StartValues &start = {});
    ~Worksheet() override;

    // A numeric field by object name, edtSpread and edtEnteredPrepaymentPenalty
    // included; nullptr for any other name.
    NumericField *field(QAnyStringView name) const;
    MonthBox *closingMonthBox() const { return m_closingMonth; }
    QLabel *carryingCostsLabel() const { return m_carryingCosts; }
    QLabel *closingCostsLabel() const { return m_closingCosts; }
    ResultsGrid *grid() const { return m_grid; }
    // The panel of the fields, pnlMain.
    QWidget *mainPanel() const { return m_mainPanel; }

    // The control of a catalogue row: a numeric field, the closing-month box
    // or a result label; nullptr for the window's state.
    QWidget *control(const Figure &figure) const;
    // The figures of the worksheet's input fields and closing month as they
    // stand: what the recalculation reads.
    SaleInputs inputs() const;
    // The net proceeds of the last recalculation, as numbers; nothing until
    // the first one has finished.
    const std::optional<ProceedsGrid> &lastGrid() const { return m_lastGrid; }

    // The one recalculation: reads every input field, writes the computed
    // fields, both result labels and the grid. `sender` is the control whose
    // event started it; only the closing-month box is treated differently.
    // Raises FloatingPointError when the arithmetic fails; what was written
    // before that stays.
    void CalcVDP(QObject *sender);

Q_SIGNALS:
    // Emitted at the start of every recalculation: print preview is now available.
    void allowPrintingRequested();
    // Emitted when a recalculation has written every result.
    void recalculated();
    // Emitted when a recalculation stopped part way: what it had written
    // stays, the rest is of the one before.
    void recalculationFailed();

private:
    void buildEffectsPanel();
    void buildControl(const Figure &figure, const QVariant &start);
    void recalculate(QObject *sender);
    void recalculateFrom(QObject *sender);
    void showResult(Result result, double value);
    static void describe(QWidget *control, const QString &name, NumericField::Role role);
    static void labelBy(QLabel *caption, QWidget *control);
    QLabel *addLabel(QWidget *panel, const QString &caption, int right, int top, bool bold = false);

    QWidget *m_mainPanel = nullptr;
    QWidget *m_gridHeader = nullptr;
    QWidget *m_hiddenPanel = nullptr;
    QHash<const Figure *, QWidget *> m_controls;
    QList<NumericField *> m_fields; // every numeric field, hidden one included
    MonthBox *m_closingMonth = nullptr;
    QLabel *m_carryingCosts = nullptr;
    QLabel *m_closingCosts = nullptr;
    ResultsGrid *m_grid = nullptr;
    std::optional<ProceedsGrid> m_lastGrid;
};

#pragma once

#include "SaleDetails.h"
#include "ValueBindings.h"
#include "ValueSets.h"

#include <QDateTime>
#include <QString>

class Worksheet;

// The figures the main window keeps between runs: the worksheet's controls
// and the window's own state (value-set selector, start-up month, has-run
// flag, last-update time), read from and written to the value file, and the
// two value sets a reset applies. Every figure is a row of the catalogue;
// this class walks the rows.
class StoredFigures
{
public:
    StoredFigures();

    void setFile(const QString &path) { m_path = path; }
    QString file() const { return m_path; }

    // The file's figures, each missing one as its default. Read from the
    // file once; later calls give the same.
    const StoredValues &read();
    // The value a control starts with: its figure in read(); invalid for a
    // figure without a value there, or when the file could not be read.
    QVariant startValue(const Figure &figure);

    // Binds the controls of `sheet`; done once, after the worksheet is made.
    void bind(Worksheet *sheet);

    // Puts read() into every control and the window's state.
    void load();
    // Writes every stored figure. Raises Error when the file cannot be
    // written. Returns the name under which an unreadable file that stood
    // in the way was kept, or nothing.
    QString save();
    // Sets every row a reset sets, in order, to its value in `set`.
    void apply(ValueSet set);

    // The figures of `rows` as their controls or the window's state hold
    // them now, by row name.
    StoredValues current(const QList<const Figure *> &rows) const;
    // Puts each figure of `values` into its control or state, through the
    // same bindings as a load (a figure of the wrong type is refused).
    void put(const StoredValues &values);

    int valueSet = 1;
    QString startupMonthName; // in the user's language
    int startupMonth = 0;     // 1 to 12; 0 before start-up has taken it
    bool hasRun = false;
    QDateTime lastUpdate;
    double targetProceeds = 0; // what Target Price was last asked
    int targetMonths = 0;
    SaleDetails saleDetails; // the net gain report's; a null day: the day it is printed

private:
    figures::Context context() const;

    QString m_path;
    ValueBindings m_values;
    std::optional<StoredValues> m_read;
};

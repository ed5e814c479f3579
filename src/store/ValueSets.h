#pragma once

#include "Figures.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// Figures by the name of their catalogue row: the object name of a worksheet
// control, or one of the main window's state names. Each value is of its
// row's own type (figures::valueType).
using StoredValues = QHash<QString, QVariant>;

enum class ValueSet { Zero, Sample };

// What a reset applies: every row the resets set, in the order they set
// them, with its value in `set`.
QList<std::pair<const Figure *, QVariant>> valueSet(ValueSet set, const figures::Context &context);

// The worked example the worksheet starts with, keyed by name: the rows a
// reset sets, without the closing month (whose value is the start-up month).
StoredValues sampleValues(const QLocale &locale = QLocale());
// All zeros, and zero amounts in both result labels.
StoredValues zeroValues(const QLocale &locale = QLocale());

// What the value file gives a key it does not find: the sample values, and
// the window state's own defaults (value set 1, not run yet, the start-up
// month and time of `context`).
StoredValues fileDefaults(const figures::Context &context);

/*
 * Builds the value sets from the figure catalogue. valueSet() walks figures::all() in order and
 * pairs each row a reset sets with its sample or zero value. The keyed forms here key those values
 * by row name, and fileDefaults() does the same for every stored row.
 */
#include "ValueSets.h"

namespace {

// Rows whose value depends on the start-up month or time are dropped, so only the locale matters
// here. That is why the context carries the locale alone.
StoredValues fixedValues(ValueSet set, const QLocale &locale)
{
    figures::Context context;
    context.locale = locale;
    StoredValues values;
    for (const auto &[figure, value] : valueSet(set, context)) {
        if (figure->dynamic == Dynamic::None)
            values.insert(QLatin1StringView(figure->name), value);
    }
    return values;
}

} // namespace

QList<std::pair<const Figure *, QVariant>> valueSet(ValueSet set, const figures::Context &context)
{
    QList<std::pair<const Figure *, QVariant>> values;
    for (const Figure &figure : figures::all()) {
        if (!figure.reset)
            continue;
        // A row marked for reset always gets a value, even when its sample or zero is fixed by a
        // dynamic rule in figures::typed().
        values.append({&figure, set == ValueSet::Sample ? figures::sampleValue(figure, context)
                                                        : figures::zeroValue(figure, context)});
    }
    return values;
}

StoredValues sampleValues(const QLocale &locale)
{
    return fixedValues(ValueSet::Sample, locale);
}

StoredValues zeroValues(const QLocale &locale)
{
    return fixedValues(ValueSet::Zero, locale);
}

// Unlike fixedValues(), this keeps dynamic rows, so state rows get the context's month and time.
// Rows without a key are left out.
StoredValues fileDefaults(const figures::Context &context)
{
    StoredValues defaults;
    for (const Figure &figure : figures::all()) {
        if (figure.key)
            defaults.insert(QLatin1StringView(figure.name), figures::sampleValue(figure, context));
    }
    return defaults;
}

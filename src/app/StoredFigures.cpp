/*
 * Ties each stored figure, by its catalogue name, to a getter and setter in m_values, so that
 * worksheet controls and this object's own state fields are read and written the same way. read()
 * loads the value file once and caches it. load() and put() push values through the bindings in
 * catalogue order. save() and current() pull values back out.
 */
#include "StoredFigures.h"

#include "Platform.h"
#include "ValueFile.h"

StoredFigures::StoredFigures()
{
    // The getter and setter keep references to the member, so the bindings read and write this
    // object's own fields directly.
    const auto state = [this](const char *name, auto &member) {
        using T = std::decay_t<decltype(member)>;
        m_values.bind(QLatin1StringView(name), QMetaType::fromType<T>(),
                      [&member] { return QVariant::fromValue(member); },
                      [&member](const QVariant &v) { member = v.value<T>(); });
    };
    state(stateValueSet, valueSet);
    state(stateStartupMonth, startupMonthName);
    state(stateHasRun, hasRun);
    state(stateLastUpdate, lastUpdate);
    state(stateTargetProceeds, targetProceeds);
    state(stateTargetMonths, targetMonths);
    state(stateSaleAddress, saleDetails.address);
    state(stateSalePreparedFor, saleDetails.preparedFor);
    state(stateSalePreparedOn, saleDetails.preparedOn);
}

figures::Context StoredFigures::context() const
{
    // Built fresh on each call, so the time it carries is taken when the defaults or value set are
    // worked out.
    return {QLocale(), startupMonth, startupMonthName, platform::now()};
}

const StoredValues &StoredFigures::read()
{
    // If load throws, m_read stays empty and the next call tries the file again.
    if (!m_read)
        m_read = ValueFile(m_path).load(fileDefaults(context()));
    return *m_read;
}

QVariant StoredFigures::startValue(const Figure &figure)
{
    // A failure shows when load() reads again, on the error road; until
    // then the control keeps its own start value.
    try {
        return read().value(QLatin1StringView(figure.name));
    } catch (...) {
        return {};
    }
}

void StoredFigures::bind(Worksheet *sheet)
{
    m_values.bindWorksheet(sheet);
}

void StoredFigures::load()
{
    // The file's reading holds every stored figure, its default where the
    // file has none.
    put(read());
}

QString StoredFigures::save()
{
    StoredValues values;
    for (const Figure &figure : figures::all()) {
        // Only figures with a key set are written to the file.
        if (figure.key)
            values.insert(QLatin1StringView(figure.name), m_values.read(QLatin1StringView(figure.name)));
    }
    return ValueFile(m_path).save(values);
}

void StoredFigures::apply(ValueSet set)
{
    // The leading :: reaches the free function, which the member named valueSet would otherwise
    // hide.
    for (const auto &[figure, value] : ::valueSet(set, context()))
        m_values.write(QLatin1StringView(figure->name), value);
}

StoredValues StoredFigures::current(const QList<const Figure *> &rows) const
{
    StoredValues values;
    for (const Figure *figure : rows)
        values.insert(QLatin1StringView(figure->name), m_values.read(QLatin1StringView(figure->name)));
    return values;
}

void StoredFigures::put(const StoredValues &values)
{
    // In the catalogue's order, as a load puts them.
    for (const Figure &figure : figures::all()) {
        const QString name = QLatin1StringView(figure.name);
        // Figures absent from values are left as they are.
        if (values.contains(name))
            m_values.write(name, values.value(name));
    }
}

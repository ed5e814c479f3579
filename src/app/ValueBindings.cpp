/*
 * Keeps a table from a figure's name to a reader, a writer and the one value type that name
 * accepts, and fills it from the worksheet by the kind of control found for each catalogue row.
 * The window binds its state rows with bind() first; bindWorksheet() skips those names, then
 * checks that every stored or reset row ended up bound. read() and write() look the name up and
 * throw std::logic_error for an unknown name, and write() also throws for a value whose type
 * differs from the binding's.
 */
#include "ValueBindings.h"

#include "Figures.h"
#include "MonthBox.h"
#include "NumericField.h"
#include "Worksheet.h"

#include <QLabel>

#include <stdexcept>

namespace {

// Every failure here is a std::logic_error whose text ends with the target's name, so a catalogue
// slip names its own row.
[[noreturn]] void fail(const char *what, const QString &target)
{
    throw std::logic_error(std::string(what) + ": " + target.toStdString());
}

} // namespace

void ValueBindings::bind(const QString &target, QMetaType type, Reader read, Writer write)
{
    // QHash::insert replaces an existing entry of the same name, so a later bind() of a target
    // overrides the earlier one.
    m_bindings.insert(target, Binding{type, std::move(read), std::move(write)});
}

void ValueBindings::bindWorksheet(Worksheet *sheet)
{
    for (const Figure &figure : figures::all()) {
        const QString name = QLatin1StringView(figure.name);
        // State rows, and names the window already bound, keep their binding.
        if (figure.kind == FigureKind::State || contains(name))
            continue;
        QWidget *control = sheet->control(figure);
        const QMetaType type = figures::valueType(figure);
        // A null control fails every qobject_cast below and so reaches fail().
        if (auto *box = qobject_cast<MonthBox *>(control)) {
            bind(name, type, [box] { return box->currentText(); },
                 [box](const QVariant &v) { box->setEditText(v.toString()); });
        } else if (auto *field = qobject_cast<NumericField *>(control);
                   field && figure.kind == FigureKind::Months) {
            // A numeric field is read as an int only for a Months row; any other numeric field
            // falls to the next branch and is read as a double.
            bind(name, type, [field] { return field->intValue(); },
                 [field](const QVariant &v) { field->setValue(v.toInt()); });
        } else if (field) {
            bind(name, type, [field] { return field->value(); },
                 [field](const QVariant &v) { field->setValue(v.toDouble()); });
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            bind(name, type, [label] { return label->text(); },
                 [label](const QVariant &v) { label->setText(v.toString()); });
        } else {
            fail("no worksheet control for the figure", name);
        }
    }
    // This second pass runs after all worksheet bindings are in, so it also catches a stored or
    // reset State row that the window did not bind.
    for (const Figure &figure : figures::all()) {
        if ((figure.key || figure.reset) && !contains(QLatin1StringView(figure.name)))
            fail("a stored figure without a binding", QLatin1StringView(figure.name));
    }
}

const ValueBindings::Binding &ValueBindings::binding(const QString &target) const
{
    const auto it = m_bindings.constFind(target);
    if (it == m_bindings.cend())
        fail("no binding for the stored value", target);
    return *it;
}

QVariant ValueBindings::read(const QString &target) const
{
    return binding(target).read();
}

void ValueBindings::write(const QString &target, const QVariant &value) const
{
    const Binding &b = binding(target);
    // The metatypes must match exactly: a double offered to an int row fails instead of being
    // converted.
    if (value.metaType() != b.type)
        fail("a stored value of the wrong type", target);
    b.write(value);
}

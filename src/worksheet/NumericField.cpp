#include "NumericField.h"

#include "FieldExit.h"
#include "ReadableColour.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include <cmath>
#include <limits>

namespace {

// Limits typing to what the picture mask allows. Partial entries such as "-"
// are let through; they read as 0 and show the error colours once left.
// Text is taken as the program reads numbers (any minus form, digits of any
// script), and blanks and line ends around a pasted figure are dropped.
class PictureValidator : public QValidator
{
public:
    PictureValidator(NumericField::Kind kind, QObject *parent)
        : QValidator(parent)
        , m_kind(kind)
        , m_mask(figures::maskOf(kind))
    {
    }

    State validate(QString &input, int &position) const override
    {
        const QString plain = numbers::normalized(input, locale()).trimmed();
        if (plain != input) {
            input = plain;
            position = std::min(position, int(input.size()));
        }
        switch (numbers::checkEntry(input, m_mask, m_kind == NumericField::Kind::Months, locale())) {
        case numbers::EntryState::Invalid:
            return Invalid;
        case numbers::EntryState::Intermediate:
            return Intermediate;
        case numbers::EntryState::Acceptable:
            break;
        }
        return Acceptable;
    }

private:
    NumericField::Kind m_kind;
    numbers::Mask m_mask;
};

const QColor activeCaption(0, 84, 227);

} // namespace

NumericField::NumericField(Kind kind, QWidget *parent, double value)
    : QLineEdit(parent)
    , m_kind(kind)
{
    setValidator(new PictureValidator(kind, this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::textEdited, this, [this] { setError(false); });
    applyColours();
    setValue(value);
}

QString NumericField::picture() const
{
    return figures::pictureOf(m_kind);
}

void NumericField::setRole(Role role)
{
    m_role = role;
    setFocusPolicy(role == Role::Input ? Qt::StrongFocus : Qt::ClickFocus);
    applyColours();
}

bool NumericField::parse(Kind kind, const QString &text, const QLocale &locale, double *value)
{
    const std::optional<double> parsed = numbers::parseEntry(text, figures::maskOf(kind), locale);
    *value = parsed.value_or(0.0);
    return parsed.has_value();
}

double NumericField::value() const
{
    double v;
    parse(m_kind, text(), locale(), &v);
    return v;
}

int NumericField::intValue() const
{
    return int(std::lround(value()));
}

// The text a value shows: ASCII digits and minus, always readable back, with
// the locale's own decimal and group separators.
QString NumericField::textFor(double v) const
{
    const numbers::Mask mask = figures::maskOf(m_kind);
    if (!std::isfinite(v))
        return QString(); // shown as nothing, never as "nan" or "inf"
    const int decimals = m_kind == Kind::Months ? 0 : mask.decimals;
    QString plain = QString::number(m_kind == Kind::Months ? std::round(v) : v, 'f', decimals);
    if (plain.startsWith(QLatin1Char('-')) && plain.toDouble() == 0)
        plain.remove(0, 1); // "-0.00" would read back as 0 but looks wrong
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const qsizetype integerEnd = point < 0 ? plain.size() : point;
    const qsizetype integerStart = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
    const QString group = mask.grouped ? locale().groupSeparator() : QString();
    QString text = plain.left(integerStart);
    for (qsizetype i = integerStart; i < integerEnd; ++i) {
        const qsizetype left = integerEnd - i;
        text += plain.at(i);
        if (left > 1 && left % 3 == 1 && !group.isEmpty())
            text += group;
    }
    if (point >= 0)
        text += locale().decimalPoint() + plain.mid(point + 1);
    return text;
}

void NumericField::setValue(double v)
{
    const QString text = textFor(v);
    // A field made with its figure is set again when the figures are loaded:
    // the same text is not laid out a second time.
    if (text != this->text())
        setText(text);
    setCursorPosition(0);
    double check;
    setError(!parse(m_kind, text, locale(), &check));
}

void NumericField::keyPressEvent(QKeyEvent *event)
{
    // The keypad's decimal key types the decimal separator of the user's
    // settings, whatever the keyboard layout puts on it: under de_DE a "."
    // would be taken as a thousands separator, and 6.875 would become 6875.
    const bool keypadDecimal = (event->modifiers() & Qt::KeypadModifier) &&
                               (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    if (keypadDecimal && m_kind != Kind::Months) {
        QKeyEvent decimal(event->type(), event->key(), event->modifiers(), locale().decimalPoint(),
                          event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&decimal);
        event->setAccepted(decimal.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumericField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!isFieldExit(*event))
        return;
    double v;
    if (parse(m_kind, text(), locale(), &v))
        setValue(v);
    else
        setError(true);
    Q_EMIT exited();
}

void NumericField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    else if (event->type() == QEvent::LocaleChange)
        const_cast<QValidator *>(validator())->setLocale(locale());
}

void NumericField::setError(bool error)
{
    if (m_error == error)
        return;
    m_error = error;
    applyColours();
}

void NumericField::applyColours()
{
    QPalette p = palette();
    QColor base = Qt::white;
    QColor text = Qt::black;
    if (m_error) {
        base = Qt::red;
    } else if (m_role == Role::Computed) {
        // The highlight text of the palette, unless the palette's own
        // highlight is too unlike this blue for it to be read on it (a dark
        // or high-contrast theme often has black there).
        base = activeCaption;
        text = readable::textOn(base, p.color(QPalette::Active, QPalette::HighlightedText));
    }
    QPalette wanted = p;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        wanted.setColor(group, QPalette::Base, base);
        wanted.setColor(group, QPalette::Text, text);
    }
    wanted.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Window));
    wanted.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
    // Setting the palette reports a palette change, which comes back here
    // and finds nothing left to change.
    if (wanted != p || wanted.resolveMask() != p.resolveMask())
        setPalette(wanted);
}

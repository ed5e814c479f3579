#include "ValueFile.h"

#include "Errors.h"
#include "IniFile.h"
#include "LocaleNumbers.h"
#include "QuotedText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString dateFormat(const QLocale &locale)
{
    return numbers::fullYearDateFormat(locale);
}

QString timeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Drop every unquoted run of 't', then brackets it leaves empty.
    QString out;
    bool quoted = false;
    for (QChar c : std::as_const(format)) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    static const QRegularExpression emptyBrackets(QStringLiteral("\\(\\s*\\)|\\[\\s*\\]"));
    out.remove(emptyBrackets);
    return out.simplified();
}

// Where a locale's own forms do not read back what they wrote (some
// locales' day-period names, calendars or time formats), the file gets a form
// that every locale reads.
constexpr char isoFormat[] = "yyyy-MM-dd HH:mm:ss";

bool hasDayPeriod(const QString &format)
{
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A')))
            return true;
    }
    return false;
}

// Qt's date-time reader (6.4) copies as many characters of a day-period name
// as the longer of the two names has, reading past the end of the shorter
// one. Where the morning and afternoon names differ in length (Ewe, for one),
// a time with a day period is therefore never given to it, whatever the
// file holds: such a locale writes and reads the time in the form above.
bool readsTimeSafely(const QLocale &locale)
{
    if (!hasDayPeriod(timeFormat(locale)))
        return true;
    // The names as written and in either case, as the reader compares them.
    const QString am = locale.amText();
    const QString pm = locale.pmText();
    const QString names[] = {pm, am.toUpper(), pm.toUpper(), am.toLower(), pm.toLower()};
    return std::all_of(std::begin(names), std::end(names),
                       [&](const QString &name) { return name.size() == am.size(); });
}

// The clocks going forward skip a local hour that a local QDateTime cannot
// hold. A time stored inside it is kept as written: as that wall-clock time
// in UTC, which every reader and writer here takes by its date and time only.
QString zoneSuffix(bool asWritten)
{
    return asWritten ? QStringLiteral(" UTC") : QString();
}

QString zoneFormat(bool asWritten)
{
    return asWritten ? QStringLiteral(" t") : QString();
}

QDateTime parseLocaleDateTime(const QString &text, const QLocale &locale, bool asWritten)
{
    QDateTime when;
    if (readsTimeSafely(locale)) {
        when = locale.toDateTime(text + zoneSuffix(asWritten),
                                 dateFormat(locale) + QLatin1Char(' ') + timeFormat(locale) +
                                     zoneFormat(asWritten));
    }
    if (!when.isValid()) {
        const QDate day = locale.toDate(text, dateFormat(locale));
        if (day.isValid())
            when = QDateTime(day, QTime(0, 0), asWritten ? Qt::UTC : Qt::LocalTime);
    }
    return when;
}

// The date and time a stored text gives, in the user's form or in the form
// every locale reads; invalid when it gives none.
QDateTime readDateTime(const QString &text, const QLocale &locale)
{
    for (bool asWritten : {false, true}) {
        QDateTime when = parseLocaleDateTime(text, locale, asWritten);
        if (!when.isValid()) {
            when = QLocale::c().toDateTime(text + zoneSuffix(asWritten),
                                           QLatin1StringView(isoFormat) + zoneFormat(asWritten));
        }
        if (when.isValid())
            return when;
    }
    return {};
}

QString dateTimeText(const QDateTime &given, const QLocale &locale)
{
    const QDate day = given.date();
    const QTime t = given.time();
    const QTime time(t.hour(), t.minute(), t.second());
    QString text = locale.toString(day, dateFormat(locale));
    if (time != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(time, timeFormat(locale));
    const QDateTime back = readDateTime(text, locale);
    if (back.date() == day && back.time() == time)
        return text;
    return QLocale::c().toString(QDateTime(day, time, Qt::UTC), QLatin1StringView(isoFormat));
}

QVariant parseDateTime(const QString &text, const QLocale &locale)
{
    const QDateTime when = readDateTime(text, locale);
    return when.isValid() ? QVariant(when) : QVariant();
}

// The stored text as its form, or an invalid QVariant when it does not convert.
QVariant parse(ValueForm form, const QString &text, const QLocale &locale)
{
    switch (form) {
    case ValueForm::Number: {
        const std::optional<double> v = numbers::parseStored(text, locale);
        return v ? QVariant(*v) : QVariant();
    }
    case ValueForm::WholeNumber: {
        const std::optional<int> v = numbers::parseStoredWhole(text, locale);
        return v ? QVariant(*v) : QVariant();
    }
    case ValueForm::Flag: {
        const std::optional<int> v = numbers::parseStoredWhole(text, locale);
        return v ? QVariant(*v != 0) : QVariant();
    }
    case ValueForm::Text:
        return text;
    case ValueForm::DateTime:
        return parseDateTime(text, locale);
    case ValueForm::QuotedText:
        return quoted::read(text);
    case ValueForm::Date: {
        // Nothing written is a date not chosen yet, which is a value too.
        if (text.isEmpty())
            return QDate();
        const QDate day = QDate::fromString(text, Qt::ISODate);
        return day.isValid() ? QVariant(day) : QVariant();
    }
    case ValueForm::None:
        break;
    }
    return {};
}

QString format(ValueForm form, const QVariant &value, const QLocale &locale)
{
    switch (form) {
    case ValueForm::Number:
    case ValueForm::WholeNumber:
        return numbers::storedText(value.toDouble(), locale);
    case ValueForm::Flag:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ValueForm::Text:
        return value.toString();
    case ValueForm::DateTime:
        return dateTimeText(value.toDateTime(), locale);
    case ValueForm::QuotedText:
        return quoted::encode(value.toString());
    case ValueForm::Date:
        return value.toDate().toString(Qt::ISODate);
    case ValueForm::None:
        break;
    }
    return {};
}

// A stored term outside what the field holds would not survive the field.
bool fitsItsControl(const Figure &figure, const QVariant &value)
{
    if (figure.kind != FigureKind::Months)
        return true;
    const int months = value.toInt();
    return months >= numbers::minMonths && months <= numbers::maxMonths;
}

// Where a file that could not be read is kept: beside it, under a name
// that no earlier one has taken.
QString keepingName(const QString &path)
{
    const QString stem = path + QStringLiteral(".unreadable-") +
                         QLocale::c().toString(QDateTime::currentDateTime(),
                                               QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    return name;
}

} // namespace

ValueFile::ValueFile(QString path, QLocale locale)
    : m_path(std::move(path))
    , m_locale(std::move(locale))
{
}

StoredValues ValueFile::load(const StoredValues &defaults) const
{
    // Whatever went wrong with the file, every key then takes its default.
    const IniFile ini = IniFile::load(m_path);
    StoredValues values;
    for (const Figure &figure : figures::all()) {
        if (!figure.key)
            continue;
        const QString name = QLatin1StringView(figure.name);
        QVariant value;
        if (ini.contains(figure.section, figure.key))
            value = parse(figure.form, ini.value(figure.section, figure.key), m_locale);
        if (value.isValid() && !fitsItsControl(figure, value))
            value = QVariant();
        values.insert(name, value.isValid() ? value : defaults.value(name));
    }
    return values;
}

QString ValueFile::save(const StoredValues &values) const
{
    // Start from the file as it is now, so that whatever was added by hand
    // (or by another copy of the program) while this one ran is kept. A file
    // that is there but cannot be read is kept under another name first, so
    // neither it nor this run's figures are lost.
    IniFile::LoadStatus status;
    IniFile ini = IniFile::load(m_path, &status);
    QString keptAs;
    if (status != IniFile::LoadStatus::Missing && status != IniFile::LoadStatus::Loaded) {
        keptAs = keepingName(m_path);
        if (!QFile::rename(m_path, keptAs)) {
            throw Error(lcStore(), QStringLiteral("Unable to write to %1: the file there cannot "
                                                  "be read and could not be kept as %2")
                                       .arg(QDir::toNativeSeparators(m_path),
                                            QDir::toNativeSeparators(keptAs)));
        }
        qCWarning(lcStore).noquote() << "The unreadable" << QDir::toNativeSeparators(m_path)
                                     << "was kept as" << QDir::toNativeSeparators(keptAs);
        ini = IniFile();
    }
    for (const Figure &figure : figures::all()) {
        const QString name = QLatin1StringView(figure.name);
        if (figure.key && values.contains(name))
            ini.setValue(figure.section, figure.key, format(figure.form, values.value(name), m_locale));
    }
    ini.save(m_path);
    return keptAs;
}

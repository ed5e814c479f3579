#include "OffersFile.h"

#include "Errors.h"
#include "IniFile.h"
#include "LocaleNumbers.h"
#include "QuotedText.h"
#include "SaleDetails.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace {

constexpr char nameKey[] = "Name";
// The closing month's text: the box has no key of its own in the catalogue,
// so it takes the one the value file keeps a month name under.
constexpr char closingMonthKey[] = "ClosingMonth";
constexpr char sectionPrefix[] = "Offer";

const char *keyOf(const Figure &figure)
{
    return figure.kind == FigureKind::MonthName ? closingMonthKey : figure.key;
}

// The number of an offer's section ("Offer12" gives 12); nothing for any
// other section. The name is matched byte for byte: read as UTF-8, a
// byte-order mark before "Offer3" would vanish, and the offer would name a
// section the file does not have.
std::optional<int> offerNumber(QByteArrayView section)
{
    static const QRegularExpression pattern(QStringLiteral("^offer([1-9][0-9]{0,8})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(section));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// A text as written by quoted::encode(), or by hand without quotes; nothing
// for one that starts with a quote and is no such text.
std::optional<QString> strictText(const QString &value)
{
    if (value.startsWith(u'"'))
        return quoted::decode(value);
    return value;
}

// The value the worksheet's field of `figure` holds for `value`: money to
// the cent, percents to four decimals, as its mask shows them. Offers are
// compared at the figures the worksheet takes when one is loaded.
double asTheFieldHoldsIt(const Figure &figure, double value)
{
    const int decimals = figures::maskOf(figure.kind).decimals;
    const double held = QLocale::c().toDouble(QString::number(value, 'f', decimals));
    return held == 0 ? 0.0 : held; // never -0
}

// The figure of `figure` as stored, or nothing when it cannot be read.
std::optional<QVariant> readFigure(const Figure &figure, const IniFile &ini,
                                   const QByteArray &section, const QLocale &locale)
{
    const char *key = keyOf(figure);
    if (!ini.contains(section, key)) {
        // Written before the catalogue had this row: it counts as nothing,
        // which is what a new cost or price was before it existed.
        if (figure.kind == FigureKind::MonthName)
            return QVariant(QString());
        figures::Context context;
        context.locale = locale;
        return figures::zeroValue(figure, context);
    }
    const QString text = ini.value(section, key);
    switch (figure.kind) {
    case FigureKind::MonthName:
        if (const std::optional<QString> month = strictText(text))
            return QVariant(*month);
        return std::nullopt;
    case FigureKind::Months: {
        const std::optional<int> months = numbers::parseStoredWhole(text, locale);
        if (!months || *months < numbers::minMonths || *months > numbers::maxMonths)
            return std::nullopt;
        return QVariant(*months);
    }
    default: {
        const std::optional<double> number = numbers::parseStored(text, locale);
        if (!number)
            return std::nullopt;
        return QVariant(asTheFieldHoldsIt(figure, *number));
    }
    }
}

std::optional<Offer> readOffer(const IniFile &ini, const QByteArray &section,
                               const QLocale &locale)
{
    if (!ini.contains(section, nameKey))
        return std::nullopt;
    const std::optional<QString> name = strictText(ini.value(section, nameKey));
    if (!name || name->trimmed().isEmpty())
        return std::nullopt;
    Offer offer;
    offer.section = QString::fromUtf8(section);
    offer.name = *name;
    for (const Figure *figure : OffersFile::storedRows()) {
        const std::optional<QVariant> value = readFigure(*figure, ini, section, locale);
        if (!value)
            return std::nullopt;
        offer.figures.insert(QLatin1StringView(figure->name), *value);
    }
    return offer;
}

QString writtenFigure(const Figure &figure, const QVariant &value, const QLocale &locale)
{
    if (figure.kind == FigureKind::MonthName)
        return quoted::encode(value.toString());
    return numbers::storedText(value.toDouble(), locale);
}

OffersFile::Contents parse(const IniFile &ini, const QLocale &locale)
{
    OffersFile::Contents contents;
    contents.state = OffersFile::State::Read;
    for (const QByteArray &section : ini.sectionNames()) {
        if (!offerNumber(section))
            continue;
        if (std::optional<Offer> offer = readOffer(ini, section, locale))
            contents.offers.append(std::move(*offer));
        else
            contents.skipped.append(QString::fromUtf8(section));
    }
    return contents;
}

QString damageOf(IniFile::LoadStatus status)
{
    switch (status) {
    case IniFile::LoadStatus::TooLarge:
        return QStringLiteral("it is larger than any list of offers Vendalo writes");
    case IniFile::LoadStatus::NotText:
        return QStringLiteral("it is not a text file");
    case IniFile::LoadStatus::Unreadable:
        return QStringLiteral("it is not a file Vendalo can read");
    case IniFile::LoadStatus::Missing:
    case IniFile::LoadStatus::Loaded:
        break;
    }
    return {};
}

// The file as it is now, to be changed and saved; raises UserError when it
// cannot be read, for then it must not be written over.
IniFile loadForChange(const QString &path)
{
    IniFile::LoadStatus status;
    IniFile ini = IniFile::load(path, &status);
    if (status != IniFile::LoadStatus::Missing && status != IniFile::LoadStatus::Loaded) {
        throw UserError(lcStore(),
                        QStringLiteral("Vendalo could not read the offers kept in\n%1\n\n"
                                       "Nothing was changed in that file.")
                            .arg(QDir::toNativeSeparators(path)),
                        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                     damageOf(status)));
    }
    return ini;
}

void saveChanged(const IniFile &ini, const QString &path)
{
    try {
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            throw Error(lcStore(), QStringLiteral("Unable to write to %1: its folder cannot be made")
                                       .arg(QDir::toNativeSeparators(path)));
        }
        ini.save(path);
    } catch (const Error &e) {
        throw UserError(lcStore(),
                        QStringLiteral("Vendalo could not save the offers.\n\n%1").arg(e.reason()),
                        e.reason());
    }
}

} // namespace

OffersFile::OffersFile(QString path, QLocale locale)
    : m_path(std::move(path))
    , m_locale(std::move(locale))
{
}

QList<const Figure *> OffersFile::storedRows()
{
    QList<const Figure *> rows;
    for (const Figure &figure : figures::all()) {
        const bool storedInput =
            figure.key && figure.role == FigureRole::Input && figures::isEntryField(figure);
        if (storedInput || figure.kind == FigureKind::MonthName)
            rows.append(&figure);
    }
    return rows;
}

OffersFile::Contents OffersFile::read() const
{
    IniFile::LoadStatus status;
    const IniFile ini = IniFile::load(m_path, &status);
    if (status == IniFile::LoadStatus::Missing)
        return {};
    if (status != IniFile::LoadStatus::Loaded) {
        Contents damaged;
        damaged.state = State::Damaged;
        damaged.reason = damageOf(status);
        qCWarning(lcStore).noquote() << "The offers in" << QDir::toNativeSeparators(m_path)
                                     << "cannot be read:" << damaged.reason;
        return damaged;
    }
    return parse(ini, m_locale);
}

void OffersFile::checkName(const QString &name, const QList<Offer> &offers)
{
    if (name.trimmed().isEmpty())
        throw UserError(lcStore(), QStringLiteral("Please type a name for the offer."));
    const int length = characterCount(name);
    if (length > maxNameLength) {
        throw UserError(lcStore(),
                        QStringLiteral("The name of an offer can be at most %1 characters long;\n"
                                       "this one has %2.")
                            .arg(maxNameLength)
                            .arg(length));
    }
    if (const Offer *offer = namedLike(name, offers)) {
        throw UserError(lcStore(), QStringLiteral("There is already an offer named\n%1\n\n"
                                                  "Please choose another name.")
                                       .arg(offer->name));
    }
}

void OffersFile::checkRoom(const QList<Offer> &offers)
{
    if (offers.size() >= maxOffers) {
        throw UserError(lcStore(), QStringLiteral("Vendalo keeps at most %1 offers.\n\n"
                                                  "Please remove one before you add another.")
                                       .arg(maxOffers));
    }
}

const Offer *OffersFile::namedLike(const QString &name, const QList<Offer> &offers)
{
    const QString wanted = name.trimmed();
    for (const Offer &offer : offers) {
        if (offer.name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return &offer;
    }
    return nullptr;
}

Offer OffersFile::add(const QString &name, const StoredValues &figures) const
{
    IniFile ini = loadForChange(m_path);
    const Contents contents = parse(ini, m_locale);
    checkName(name, contents.offers);
    checkRoom(contents.offers);

    // The lowest number no section has taken, those that could not be read
    // included.
    QList<int> taken;
    for (const QByteArray &section : ini.sectionNames()) {
        if (const std::optional<int> n = offerNumber(section))
            taken.append(*n);
    }
    int number = 1;
    while (taken.contains(number))
        ++number;
    const QByteArray section = sectionPrefix + QByteArray::number(number);

    ini.setValue(section, nameKey, quoted::encode(name));
    for (const Figure *figure : storedRows()) {
        const QVariant value = figures.value(QLatin1StringView(figure->name));
        ini.setValue(section, keyOf(*figure), writtenFigure(*figure, value, m_locale));
    }
    saveChanged(ini, m_path);

    // Read back from the bytes just written, as a later read() finds them.
    const Contents after = parse(IniFile::fromBytes(ini.toBytes()), m_locale);
    for (const Offer &offer : after.offers) {
        if (offer.section.toUtf8() == section)
            return offer;
    }
    throw Error(lcStore(), QStringLiteral("The offer added to %1 does not read back")
                               .arg(QDir::toNativeSeparators(m_path)));
}

bool OffersFile::remove(const QString &section) const
{
    IniFile ini = loadForChange(m_path);
    if (!offerNumber(section.toUtf8()) || !ini.removeSection(section.toUtf8()))
        return false;
    saveChanged(ini, m_path);
    return true;
}

QString OffersFile::keepDamaged() const
{
    const QString stem = m_path + QStringLiteral(".damaged");
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(m_path, name)) {
        throw UserError(lcStore(),
                        QStringLiteral("Vendalo could not move the damaged offers aside to\n%1\n\n"
                                       "Nothing was changed.")
                            .arg(QDir::toNativeSeparators(name)),
                        QStringLiteral("Renaming %1 to %2 failed")
                            .arg(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(name)));
    }
    qCWarning(lcStore).noquote() << "The damaged" << QDir::toNativeSeparators(m_path)
                                 << "was kept as" << QDir::toNativeSeparators(name);
    return name;
}

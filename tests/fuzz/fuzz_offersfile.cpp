// libFuzzer target: the offers file, read, added to and removed from the way
// the Offers window does it.
//
// The first byte picks the locale the numbers are read and written in; the
// rest is the file. Checked for every input:
// - reading never fails, and every offer it gives has a name and a value of
//   its row's type for every row, numbers finite;
// - a file the INI service cannot read is called damaged, refused for any
//   change with a message and left byte for byte, and kept whole when moved
//   aside;
// - an offer added to a file that could be read comes back exactly, after the
//   offers that were there, which stay as they were, and the offers that
//   could not be read stay unread;
// - removing it again gives back the file as it was (a line ending added to
//   a last line that had none aside);
// - removing the first offer leaves the others as they were.

#include "Errors.h"
#include "FuzzSupport.h"
#include "IniFile.h"
#include "OffersFile.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>

#include <cmath>

using fuzz::fail;
using fuzz::pickLocale;
using fuzz::readFile;
using fuzz::require;
using fuzz::writeFile;

namespace {

// Figures of every kind an offer keeps, with awkward texts and numbers.
StoredValues awkwardFigures()
{
    StoredValues values;
    int i = 0;
    for (const Figure *figure : OffersFile::storedRows()) {
        ++i;
        const QString name = QLatin1StringView(figure->name);
        switch (figure->kind) {
        case FigureKind::Months:
            values.insert(name, -32768 + i);
            break;
        case FigureKind::MonthName:
            values.insert(name, QStringLiteral(" \"Ju\\ly\" = [x]; \u05D9\u05D5\u05DC\u05D9 "));
            break;
        case FigureKind::Percent:
            values.insert(name, -999.9999 + i);
            break;
        default:
            values.insert(name, i % 2 ? 99999999.99 - i : -0.01 * i);
            break;
        }
    }
    return values;
}

void checkOffers(const OffersFile::Contents &contents)
{
    for (const Offer &offer : contents.offers) {
        require(!offer.name.trimmed().isEmpty(), "an offer without a name was read");
        for (const Figure *figure : OffersFile::storedRows()) {
            const QVariant value = offer.figures.value(QLatin1StringView(figure->name));
            require(value.metaType() == figures::valueType(*figure), "a figure of the wrong type",
                    figure->name);
            if (value.typeId() == QMetaType::Double)
                require(std::isfinite(value.toDouble()), "a figure that is not finite",
                        figure->name);
        }
    }
}

// What a UserError says; fails on any other error.
template <typename F> QString refusal(F &&action)
{
    try {
        action();
    } catch (const UserError &e) {
        return e.userText();
    } catch (const std::exception &e) {
        fail("an error other than a message for the user", e.what());
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QLocale &locale = pickLocale(data[0]);
    const QByteArrayView input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QString path = fuzz::scratchFile("offers.ini");
    const OffersFile file(path, locale);
    require(writeFile(path, input), "cannot write the input file");

    IniFile::LoadStatus status;
    IniFile::load(path, &status);
    const OffersFile::Contents before = file.read();
    checkOffers(before);

    if (status != IniFile::LoadStatus::Loaded) {
        require(before.state == OffersFile::State::Damaged && !before.reason.isEmpty(),
                "a file that cannot be read is not called damaged");
        require(!refusal([&] { file.add(QStringLiteral("A"), awkwardFigures()); }).isEmpty(),
                "an offer was added to a damaged file");
        require(!refusal([&] { file.remove(QStringLiteral("Offer1")); }).isEmpty(),
                "an offer was removed from a damaged file");
        require(readFile(path) == input, "a damaged file was changed");
        const QString kept = file.keepDamaged();
        require(readFile(kept) == input, "a damaged file was not kept whole");
        QFile::remove(kept);
        return 0;
    }
    require(before.state == OffersFile::State::Read, "a file that can be read is not read");
    require(file.read() == before, "reading twice gives two lists");

    // A name none of the offers has.
    QString name = QStringLiteral("Fuzz \u00e9 \"offer\"");
    for (int n = 2; !refusal([&] { OffersFile::checkName(name, before.offers); }).isEmpty(); ++n)
        name = QStringLiteral("Fuzz %1").arg(n);

    Offer added;
    const QString refused = refusal([&] { added = file.add(name, awkwardFigures()); });
    if (!refused.isEmpty()) {
        // Only a full list, or a file grown past the size the service reads.
        require(before.offers.size() >= OffersFile::maxOffers ||
                    input.size() + 8192 > IniFile::maxFileSize,
                "an offer was refused", refused.toUtf8());
        require(readFile(path) == input, "a refused offer changed the file");
        return 0;
    }
    require(added.name == name && added.figures == awkwardFigures(),
            "the added offer does not read back");
    const OffersFile::Contents after = file.read();
    require(after.offers.size() == before.offers.size() + 1 &&
                after.offers.first(before.offers.size()) == before.offers &&
                after.offers.last() == added,
            "adding changed the other offers");
    require(after.skipped == before.skipped, "adding changed the offers that cannot be read");

    require(file.remove(added.section), "the added offer cannot be removed");
    const QByteArray removed = readFile(path);
    const QByteArray tail = removed.startsWith(input) ? removed.sliced(input.size()) : "?";
    require(tail.isEmpty() || tail == "\n" || tail == "\r\n" || tail == "\r",
            "removing the added offer did not give back the file",
            input.toByteArray().toPercentEncoding() + "\n" + removed.toPercentEncoding());

    if (!before.offers.isEmpty()) {
        require(file.remove(before.offers.first().section), "an offer cannot be removed");
        const OffersFile::Contents rest = file.read();
        require(rest.offers == before.offers.sliced(1), "removing one offer changed the others");
    }
    return 0;
}

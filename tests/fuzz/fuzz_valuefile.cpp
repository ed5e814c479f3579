// libFuzzer target: the value file, loaded and saved the way the main window
// does it, with the program's own key table.
//
// The first byte picks the locale the numbers and dates are read and written
// in; the rest is the file. Checked for every input:
// - loading never fails and gives every key a value of its form;
// - saving works whenever loading could read the file, and the saved file
//   loads again with the same values;
// - a second save of those values writes the same bytes again;
// - every line that is not one of the program's keys survives the save byte
//   for byte and in order;
// - the saved file is at most a few kilobytes longer than the one read.

#include "Errors.h"
#include "FuzzSupport.h"
#include "IniFile.h"
#include "LocaleNumbers.h"
#include "ValueFile.h"
#include "ValueSets.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <memory>

using fuzz::fail;
using fuzz::pickLocale;
using fuzz::readFile;
using fuzz::require;
using fuzz::writeFile;

namespace {

StoredValues defaults()
{
    figures::Context context;
    context.locale = QLocale(QStringLiteral("en_US"));
    context.now = QDateTime(QDate(2026, 6, 15), QTime(9, 30, 5));
    return fileDefaults(context);
}

// The rows of the catalogue that the file keeps.
QList<const Figure *> storedFigures()
{
    QList<const Figure *> rows;
    for (const Figure &figure : figures::all()) {
        if (figure.key)
            rows.append(&figure);
    }
    return rows;
}

// The save as the program makes it: the name an unreadable file was kept
// under (or nothing), and whether it was saved at all.
bool save(const ValueFile &file, const StoredValues &values, QString *keptAs)
{
    try {
        *keptAs = file.save(values);
        return true;
    } catch (const Error &) {
        return false;
    }
}

// The lines of `bytes`, each with its own line ending: LF, CR LF or a CR alone.
QList<QByteArrayView> lines(QByteArrayView bytes)
{
    QList<QByteArrayView> out;
    qsizetype begin = 0;
    while (begin < bytes.size()) {
        qsizetype end = begin;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        if (end < bytes.size())
            end += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        out.append(bytes.sliced(begin, end - begin));
        begin = end;
    }
    return out;
}

QByteArray folded(QByteArrayView name)
{
    QByteArray out(name.data(), name.size());
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// True for a line that may be a "key=value" line of one of the program's keys:
// only those may be rewritten by a save.
bool mayBeKnownKeyLine(QByteArrayView line)
{
    static const QSet<QByteArray> known = [] {
        QSet<QByteArray> names;
        for (const Figure *figure : storedFigures())
            names.insert(folded(QByteArrayView(figure->key)));
        return names;
    }();
    QByteArrayView text = line;
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    const qsizetype eq = text.indexOf('=');
    return eq > 0 && known.contains(folded(text.first(eq).trimmed()));
}

// Every line of `before` that is not one of the program's key lines is in
// `after`, unchanged and in the same order. The last line of `before` may
// have gained a line ending, when something was added after it.
void checkOtherLinesKept(QByteArrayView before, QByteArrayView after)
{
    const QList<QByteArrayView> in = lines(before);
    const QList<QByteArrayView> out = lines(after);
    qsizetype next = 0; // first line of `out` not yet matched
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QByteArrayView line = in.at(i);
        if (mayBeKnownKeyLine(line))
            continue; // may be rewritten, or be kept where a repeated key is
        const bool last = i == in.size() - 1 && !line.endsWith('\n') && !line.endsWith('\r');
        qsizetype j = next;
        for (; j < out.size(); ++j) {
            const QByteArrayView candidate = out.at(j);
            if (candidate == line)
                break;
            if (last && candidate.startsWith(line) &&
                (candidate.sliced(line.size()) == "\n" || candidate.sliced(line.size()) == "\r\n" ||
                 candidate.sliced(line.size()) == "\r"))
                break;
        }
        if (j < out.size()) {
            next = j + 1;
        } else {
            fail("a line that is none of the program's keys was lost or changed",
                 line.toByteArray().toPercentEncoding() + "\nin the saved file:\n" +
                     after.toByteArray());
        }
    }
}

// A number as the file writes it: two values that write the same text are the
// same value as far as the file can tell.
QString inFileForm(const Figure &key, const QVariant &value, const QLocale &locale)
{
    switch (key.form) {
    case ValueForm::Number:
    case ValueForm::WholeNumber:
        return numbers::storedText(value.toDouble(), locale);
    case ValueForm::Flag:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ValueForm::Text:
        return value.toString();
    case ValueForm::DateTime:
        return value.toDateTime().toString(Qt::ISODate);
    case ValueForm::QuotedText:
        return value.toString();
    case ValueForm::Date:
        return value.toDate().toString(Qt::ISODate);
    case ValueForm::None:
        break;
    }
    return {};
}

bool typeFits(const Figure &key, const QVariant &value)
{
    switch (key.form) {
    case ValueForm::Number:
        return value.typeId() == QMetaType::Double;
    case ValueForm::WholeNumber:
        return value.typeId() == QMetaType::Int;
    case ValueForm::Flag:
        return value.typeId() == QMetaType::Bool;
    case ValueForm::Text:
        return value.typeId() == QMetaType::QString;
    case ValueForm::DateTime:
        return value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid();
    case ValueForm::QuotedText:
        return value.typeId() == QMetaType::QString;
    case ValueForm::Date:
        return value.typeId() == QMetaType::QDate; // null for no date chosen
    case ValueForm::None:
        break;
    }
    return false;
}

void checkValues(const StoredValues &values)
{
    for (const Figure *key : storedFigures()) {
        const QVariant value = values.value(QLatin1StringView(key->name));
        require(typeFits(*key, value), "a loaded value has the wrong type", key->key);
        if (key->form == ValueForm::Number)
            require(std::isfinite(value.toDouble()), "a loaded number is not finite", key->key);
    }
}

void compareValues(const StoredValues &a, const StoredValues &b, const QLocale &locale)
{
    for (const Figure *key : storedFigures()) {
        const QString target = QLatin1StringView(key->name);
        const QString first = inFileForm(*key, a.value(target), locale);
        const QString second = inFileForm(*key, b.value(target), locale);
        require(first == second, "a saved value loads back different",
                QByteArray(key->key) + ": " + first.toUtf8() + " -> " + second.toUtf8());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QLocale &locale = pickLocale(data[0]);
    const QByteArrayView input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QString path = fuzz::scratchFile("vdl.ini");
    const ValueFile file(path, locale);
    static const StoredValues fallback = defaults();

    require(writeFile(path, input), "cannot write the input file");
    IniFile::LoadStatus status;
    IniFile::load(path, &status);
    const StoredValues loaded = file.load(fallback);
    checkValues(loaded);

    QString keptAs;
    const bool saved = save(file, loaded, &keptAs);
    const QByteArray afterSave = readFile(path);
    if (status != IniFile::LoadStatus::Loaded) {
        // A file the program cannot read is never written over: it is kept
        // whole under another name, and the figures are saved.
        require(saved, "the figures were not saved beside a file that could not be read");
        require(!keptAs.isEmpty() && readFile(keptAs) == input,
                "a file that could not be read was not kept whole");
        QFile::remove(keptAs);
        IniFile::load(path, &status);
        require(status == IniFile::LoadStatus::Loaded, "the new file does not load");
        return 0;
    }
    require(keptAs.isEmpty(), "a readable file was put aside");
    if (!saved) {
        // Only a file grown past the size cap is refused.
        require(input.size() + 4096 > IniFile::maxFileSize, "the save failed");
        require(afterSave == input, "a failed save changed the file");
        return 0;
    }
    require(afterSave.size() <= input.size() + 4096, "the saved file grew without bound");
    checkOtherLinesKept(input, afterSave);

    IniFile::load(path, &status);
    require(status == IniFile::LoadStatus::Loaded, "the saved file does not load");
    const StoredValues reloaded = file.load(fallback);
    checkValues(reloaded);
    compareValues(loaded, reloaded, locale);

    require(save(file, reloaded, &keptAs), "the second save failed");
    const QByteArray afterSecondSave = readFile(path);
    require(afterSecondSave == afterSave, "a second save of the same values changed the file",
            afterSave.toPercentEncoding() + "\n" + afterSecondSave.toPercentEncoding());
    return 0;
}

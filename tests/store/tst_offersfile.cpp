/*
 * Tests how OffersFile keeps offers in an ini file: each test gets a fresh temporary folder,
 * builds an OffersFile on a path inside it, then adds, reads and removes offers. Results are
 * checked twice, through the returned Offer and Contents values and through the raw bytes on disk
 * via readFile and writeFile. someFigures gives a distinct value for every stored row, so a key
 * bound to the wrong row or a number that loses digits shows up. Messages meant for the user are
 * captured with userTextOf. Damaged, oversized, full or write-limited files must stay byte for
 * byte as they were.
 */
#include "Errors.h"
#include "IniFile.h"
#include "OffersFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "CLibraryLocale.h"
#include "ErrorText.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Figures for every row an offer keeps, none of them a default, with
// decimals and signs: a key bound to the wrong row, or a number that does
// not read back, shows up.
StoredValues someFigures(double shift = 0)
{
    StoredValues values;
    int i = 0;
    // The counter follows storedRows order, so each row gets its own value. With shift 0, a Months
    // row at i=5 gets 305, and a Percent row at i=2 gets 2.125.
    for (const Figure *figure : OffersFile::storedRows()) {
        ++i;
        const QString name = QLatin1StringView(figure->name);
        switch (figure->kind) {
        case FigureKind::Months:
            values.insert(name, 300 + i);
            break;
        case FigureKind::Percent:
            values.insert(name, 1.0625 * i + shift);
            break;
        case FigureKind::MonthName:
            values.insert(name, u"July"_s);
            break;
        default:
            // Every third row is negative. With shift 0, i=3 gives -(3000.75+0.5) = -3001.25 and
            // i=4 gives 4001.5.
            values.insert(name, (i % 3 == 0 ? -1 : 1) * (1000.25 * i + 0.5 + shift));
            break;
        }
    }
    return values;
}

} // namespace

// QTest runs the private slots in declaration order. Each _data slot supplies the rows for the
// slot of the same name without the suffix.
class TestOffersFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void anOfferReadsBackAsItWasAdded_data();
    void anOfferReadsBackAsItWasAdded();
    void numbersReadUnderOtherSettings();
    void theFileHoldsOneSectionPerOfferInCatalogueOrder();
    void keysThisProgramDoesNotKnowStay();
    void removingTakesOnlyThatOffer();
    void sectionNamesCountAsWritten();
    void damagedFilesAreNeverWrittenOver_data();
    void damagedFilesAreNeverWrittenOver();
    void aDamagedFileIsKeptUnderANameOfItsOwn();
    void theFiftyFirstOfferIsRefused();
    void namesAreChecked_data();
    void namesAreChecked();
    void offersThatCannotBeReadAreLeftAsTheyAre_data();
    void offersThatCannotBeReadAreLeftAsTheyAre();
    void aKeyAnOfferLacksCountsAsNothing();
    void figuresAreTakenAsTheFieldsHoldThem_data();
    void figuresAreTakenAsTheFieldsHoldThem();
    void aFailedSaveIsSaidAndChangesNothing();

private:
    // The file sits in a subfolder the temporary directory does not hold yet. Tests that write the
    // file by hand create that folder first; tests that begin with add do not.
    QString path() const { return m_dir->filePath(u"Vendalo/offers.ini"_s); }
    // Replaced in init before every test, which deletes the previous temporary directory and
    // everything in it, so each test starts with no offers file.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOffersFile::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
}

void TestOffersFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Fails the test here, rather than letting a later step write outside a temporary directory.
    QVERIFY(m_dir->isValid());
}

void TestOffersFile::anOfferReadsBackAsItWasAdded_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    const QString names[] = {
        u"Smith family"_s,
        u"  leading and trailing blanks  "_s,
        u"a = b; [c] # d"_s,
        u"\"quoted\" and \\backslashed\\"_s,
        u"\u05DB\u05D4\u05DF \u05D5\u05D1\u05E0\u05D9\u05D5"_s, // right to left
        u"\u5F20\u5148\u751F \U0001F3E0"_s,
        u"tab\there"_s,
    };
    // Gives three locales times seven names, 21 rows, each named "locale: name".
    for (const char *locale : {"en_US", "de_DE", "he_IL"}) {
        for (const QString &name : names)
            QTest::addRow("%s: %s", locale, qPrintable(name)) << QString::fromLatin1(locale) << name;
    }
}

// Under each regional settings an offer comes back with its name and every
// figure exactly as it was added, a month text of any kind included.
void TestOffersFile::anOfferReadsBackAsItWasAdded()
{
    QFETCH(QString, locale);
    QFETCH(QString, name);
    const OffersFile file(path(), QLocale(locale));
    StoredValues figures = someFigures();
    // The month text carries quotes, an equals sign and a semicolon, all of which mean something
    // on an ini line, and must still come back unchanged.
    figures.insert(u"cbVDPClosingMonth"_s, u" \"Juli\" = ;"_s);

    const Offer added = file.add(name, figures);
    QCOMPARE(added.name, name);
    QCOMPARE(added.figures, figures);
    // The first offer in an empty file takes section Offer1.
    QCOMPARE(added.section, u"Offer1"_s);

    const OffersFile::Contents contents = file.read();
    QCOMPARE(contents.state, OffersFile::State::Read);
    QCOMPARE(contents.offers, QList<Offer>{added});
    QVERIFY(contents.skipped.isEmpty());
    // Figures must come back as typed numbers or as month text, not as the strings the file holds.
    for (const QVariant &value : std::as_const(contents.offers.first().figures)) {
        QVERIFY(value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
                value.typeId() == QMetaType::QString);
    }
    // No direction mark or other invisible sign in a number of the file.
    const QByteArray bytes = readFile(path());
    QVERIFY2(!bytes.contains("\xE2\x80\x8E") && !bytes.contains("\xE2\x80\x8F") &&
                 !bytes.contains("\xE2\x88\x92"),
             bytes.constData());
}

// A list kept under German settings reads the same under English, Hebrew
// and the C locale, and the other way round.
void TestOffersFile::numbersReadUnderOtherSettings()
{
    const QLocale locales[] = {QLocale(u"de_DE"_s), QLocale(u"en_US"_s), QLocale(u"he_IL"_s),
                               QLocale::c()};
    // Removing the file before each writer leaves exactly one offer. That gives 16 writer and
    // reader pairs, with shift 0.125 putting a fraction in every money and percent figure (for
    // example 1.1875 for the first percent row).
    for (const QLocale &writer : locales) {
        QFile::remove(path());
        const Offer added = OffersFile(path(), writer).add(u"A"_s, someFigures(0.125));
        for (const QLocale &reader : locales) {
            const OffersFile::Contents contents = OffersFile(path(), reader).read();
            QVERIFY2(contents.offers == QList<Offer>{added},
                     qPrintable(writer.name() + u" -> "_s + reader.name()));
        }
    }
}

void TestOffersFile::theFileHoldsOneSectionPerOfferInCatalogueOrder()
{
    const OffersFile file(path(), QLocale(u"en_US"_s));
    StoredValues figures = someFigures();
    figures.insert(u"edtVDPDesiredSalesPrice"_s, 258000.0);
    figures.insert(u"edtVDPOriginalTerm"_s, 360);
    figures.insert(u"edtVDPSalesCommissionPercent"_s, 6.0);
    file.add(u"Smith"_s, figures);
    file.add(u"Jones"_s, figures);

    // Splits on LF only. The first line compares equal to "[Offer1]", so a file made by add
    // carries no CR.
    const QList<QByteArray> lines = readFile(path()).split('\n');
    QCOMPARE(lines.first(), "[Offer1]"_ba);
    QCOMPARE(lines.at(1), "Name=\"Smith\""_ba);
    QList<QByteArray> keys;
    // The month row is written under ClosingMonth instead of its own key. Every other row uses
    // Figure::key, in storedRows order.
    for (const Figure *figure : OffersFile::storedRows())
        keys << (figure->kind == FigureKind::MonthName ? "ClosingMonth"_ba : QByteArray(figure->key));
    // The stored rows follow Name immediately and in catalogue order, one line each.
    for (int i = 0; i < keys.size(); ++i)
        QVERIFY2(lines.at(2 + i).startsWith(keys.at(i) + '='), lines.at(2 + i).constData());
    // Whole values are written without decimals: 258000.0 as 258000 and 6.0 as 6.
    QVERIFY(lines.contains("DesiredSalesPrice=258000"));
    QVERIFY(lines.contains("OriginalTerm=360"));
    QVERIFY(lines.contains("SalesCommissionPercent=6"));
    QVERIFY(lines.contains("ClosingMonth=\"July\""));
    // The next section starts right after the last key of the previous one, with no blank line
    // between.
    QCOMPARE(lines.at(2 + keys.size()), "[Offer2]"_ba);
    QCOMPARE(lines.at(3 + keys.size()), "Name=\"Jones\""_ba);
    // Every stored input entry field of the catalogue is kept, and the box.
    int entryFields = 0;
    for (const Figure &figure : figures::all()) {
        if (figure.key && figure.role == FigureRole::Input && figures::isEntryField(figure))
            ++entryFields;
    }
    // Stored rows are every input entry field with a key, plus one more for the month box.
    QCOMPARE(keys.size(), entryFields + 1);
    QVERIFY(keys.contains("Spread"_ba) && keys.contains("EnteredPrepaymentPenalty"_ba));
    QVERIFY(!keys.contains("OriginalPI"_ba) && !keys.contains("SalesCommission"_ba));
}

void TestOffersFile::keysThisProgramDoesNotKnowStay()
{
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    // A hand-written prefix in CRLF, with a comment and a section that is not an offer, which add
    // must leave in place.
    const QByteArray before = "; offers kept by hand\r\n"
                              "[Notes]\r\n"
                              "Agent=Ms. Lee\r\n"
                              "\r\n";
    writeFile(path(), before);
    const OffersFile file(path(), QLocale(u"en_US"_s));
    const Offer first = file.add(u"First"_s, someFigures());
    // A key a later version might add to an offer stays with its offer.
    QByteArray withExtra = readFile(path());
    // Puts an unknown key into the first offer, as a later writer of the file might.
    withExtra.replace("Name=\"First\"\r\n", "Name=\"First\"\r\nViewing=Saturday\r\n");
    writeFile(path(), withExtra);
    const Offer second = file.add(u"Second"_s, someFigures(1));

    const QByteArray after = readFile(path());
    QVERIFY2(after.startsWith(before), after.constData());
    QVERIFY(after.contains("Viewing=Saturday\r\n"));
    // Every LF must be preceded by CR and no CR doubled, so offers appended to a CRLF file follow
    // its line ending.
    QVERIFY(!after.contains("\r\r") && after.count('\n') == after.count("\r\n"));
    QCOMPARE(file.read().offers, (QList<Offer>{first, second}));

    // Removing the second leaves the first with its extra key, and the rest.
    QVERIFY(file.remove(second.section));
    // Removing the second offer restores exactly the bytes before it was added, so remove takes
    // its whole section and nothing around it.
    QCOMPARE(readFile(path()), withExtra);
    QVERIFY(file.remove(first.section));
    QCOMPARE(readFile(path()), before);
}

void TestOffersFile::removingTakesOnlyThatOffer()
{
    const OffersFile file(path(), QLocale(u"en_US"_s));
    const Offer a = file.add(u"A"_s, someFigures(1));
    const Offer b = file.add(u"B"_s, someFigures(2));
    const Offer c = file.add(u"C"_s, someFigures(3));
    QVERIFY(file.remove(b.section));
    QCOMPARE(file.read().offers, (QList<Offer>{a, c}));
    // remove returns false for a section that is already gone.
    QVERIFY(!file.remove(b.section)); // gone already
    // It also returns false for a section that exists but is not an offer.
    QVERIFY(!file.remove(u"Notes"_s)); // no offer's section
    // The next offer takes the free number and comes last.
    const Offer d = file.add(u"D"_s, someFigures(4));
    // The lowest free number is reused, but the new section is appended, so read still lists it
    // last.
    QCOMPARE(d.section, u"Offer2"_s);
    QCOMPARE(file.read().offers, (QList<Offer>{a, c, d}));
    QVERIFY(!readFile(path()).contains("Name=\"B\""));
}

void TestOffersFile::sectionNamesCountAsWritten()
{
    // A byte-order mark inside a section's name, as the fuzzer wrote it,
    // makes it some other section: read as "Offer3", it was an offer that
    // could never be removed.
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    // A section whose name starts with byte-order-mark bytes, which must not be taken as Offer3.
    const QByteArray foreign = "[\xEF\xBB\xBFOffer3]\nName=Repeat\n";
    writeFile(path(), "[Offer1]\nName=Kept\n" + foreign);
    const OffersFile file(path(), QLocale(u"en_US"_s));
    const QList<Offer> offers = file.read().offers;
    // Only the plainly named section counts as an offer.
    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers.first().name, u"Kept"_s);
    QVERIFY(file.remove(offers.first().section));
    // Removing Offer1 leaves the foreign section's bytes exactly as they were.
    QCOMPARE(readFile(path()), foreign);
    // Even given the same odd name, remove will not touch a section that was never read as an
    // offer.
    QVERIFY(!file.remove(u"\uFEFFOffer3"_s));
}

void TestOffersFile::damagedFilesAreNeverWrittenOver_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");
    // The explicit length of 24 keeps the embedded NUL bytes, which the plain char* constructor
    // would cut off.
    QTest::newRow("binary") << QByteArray("\x7F" "ELF\x02\x01\0\0[Offer1]\nName=x\n", 24) << false
                            << u"it is not a text file"_s;
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE[\0O\0]\0\n\0", 10) << false
                            << u"it is not a text file"_s;
    // One byte of content past IniFile::maxFileSize on top of a valid offer, so only the size
    // makes the file damaged.
    QTest::newRow("over-large") << "[Offer1]\nName=\"A\"\n; " +
                                       QByteArray(IniFile::maxFileSize, 'x') + "\n"
                                << false << u"it is larger than any list of offers Vendalo writes"_s;
    // A folder stands at the file's path, so content stays empty.
    QTest::newRow("a folder") << QByteArray() << true << u"it is not a file Vendalo can read"_s;
}

// A file that cannot be read is said to be damaged, with the reason; adding
// or removing an offer refuses with a message and leaves it byte for byte.
void TestOffersFile::damagedFilesAreNeverWrittenOver()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    if (folder)
        QVERIFY(QDir().mkdir(path()));
    else
        writeFile(path(), content);
    // Uses the constructor without a locale, since no number is read or written here.
    const OffersFile file(path());

    const OffersFile::Contents contents = file.read();
    QCOMPARE(contents.state, OffersFile::State::Damaged);
    QCOMPARE(contents.reason, reason);
    QVERIFY(contents.offers.isEmpty());

    // add must refuse with this message instead of replacing the unreadable file with a new list.
    const QString added = userTextOf([&] { file.add(u"A"_s, someFigures()); });
    QVERIFY2(added.startsWith(u"Vendalo could not read the offers kept in\n"_s), qPrintable(added));
    QVERIFY(added.contains(u"Nothing was changed"_s));
    QVERIFY(!userTextOf([&] { file.remove(u"Offer1"_s); }).isEmpty());
    if (folder) {
        QVERIFY(QFileInfo(path()).isDir());
    } else {
        QCOMPARE(readFile(path()), content);
    }
    // No temporary or backup file is left next to the file after the refused add and remove; for
    // the folder case the parent holds no file at all.
    QCOMPARE(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(),
             folder ? 0 : 1);
}

void TestOffersFile::aDamagedFileIsKeptUnderANameOfItsOwn()
{
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    const OffersFile file(path());
    // The explicit length keeps the leading NUL that makes the file damaged.
    const QByteArray first("\0first", 6);
    writeFile(path(), first);
    // keepDamaged moves the file aside and returns its new path, after which the list counts as
    // missing.
    QCOMPARE(file.keepDamaged(), path() + u".damaged"_s);
    QCOMPARE(file.read().state, OffersFile::State::Missing);

    // Another damaged file later: the first one kept is never written over,
    // nor what a link of that name points to.
    const QByteArray second("\0second", 7);
    writeFile(path(), second);
    const QString target = m_dir->filePath(u"elsewhere"_s);
    // A dangling link that takes up the next name. keepDamaged must pass over it rather than
    // follow it.
    QVERIFY(QFile::link(target, path() + u".damaged-2"_s)); // dangling
    // With .damaged and .damaged-2 taken, the next free name is .damaged-3.
    QCOMPARE(file.keepDamaged(), path() + u".damaged-3"_s);
    QCOMPARE(readFile(path() + u".damaged"_s), first);
    QCOMPARE(readFile(path() + u".damaged-3"_s), second);
    // The link's target must not be created by the move.
    QVERIFY(!QFileInfo::exists(target));

    // A new list starts there.
    file.add(u"A"_s, someFigures());
    QCOMPARE(file.read().offers.size(), 1);

    // Nothing to keep: the user is told, and nothing moves.
    QFile::remove(path());
    // Without a file at the path, keepDamaged reports to the user instead of returning a path.
    QVERIFY(!userTextOf([&] { file.keepDamaged(); }).isEmpty());
}

void TestOffersFile::theFiftyFirstOfferIsRefused()
{
    const OffersFile file(path(), QLocale(u"en_US"_s));
    // Fills the list up to the limit; the next check takes that limit to be 50.
    for (int i = 1; i <= OffersFile::maxOffers; ++i)
        file.add(u"Offer %1"_s.arg(i), someFigures(i));
    QCOMPARE(file.read().offers.size(), 50);
    const QByteArray full = readFile(path());
    // Fifty offers stay well under a tenth of the size limit, so the refusal below comes from the
    // count, not the size.
    QVERIFY(full.size() < IniFile::maxFileSize / 10);

    const QString refused = userTextOf([&] { file.add(u"One more"_s, someFigures()); });
    QCOMPARE(refused, u"Vendalo keeps at most 50 offers.\n\nPlease remove one before you add another."_s);
    // The refused add leaves the file byte for byte.
    QCOMPARE(readFile(path()), full);

    // One removed, one more fits.
    QVERIFY(file.remove(u"Offer17"_s));
    // The removed offer's number, 17, is the lowest free one and is reused.
    QCOMPARE(file.add(u"One more"_s, someFigures()).section, u"Offer17"_s);
    QCOMPARE(file.read().offers.size(), 50);
}

void TestOffersFile::namesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    // An empty message means the name is accepted; otherwise it is the exact text shown.
    QTest::addColumn<QString>("message"); // empty: taken
    const QString taken = u"There is already an offer named\nSmith\n\nPlease choose another name."_s;
    QTest::newRow("new") << u"Jones"_s << QString();
    QTest::newRow("empty") << QString() << u"Please type a name for the offer."_s;
    // A name of only blanks counts as no name.
    QTest::newRow("blanks only") << u" \t "_s << u"Please type a name for the offer."_s;
    QTest::newRow("40 characters") << QString(40, u'x') << QString();
    QTest::newRow("41 characters")
        << QString(41, u'x')
        << u"The name of an offer can be at most 40 characters long;\nthis one has 41."_s;
    // A character beyond the first 65,536 counts once.
    QString houses;
    // Each house takes two UTF-16 units, 80 in all, but the name counts as 40 characters and is
    // accepted.
    for (int i = 0; i < 40; ++i)
        houses += u"\U0001F3E0"_s;
    QTest::newRow("40 houses") << houses << QString();
    QTest::newRow("the same") << u"Smith"_s << taken;
    // Matching an existing name ignores case.
    QTest::newRow("another case") << u"SMITH"_s << taken;
    // Matching also ignores blanks around the name.
    QTest::newRow("blanks around") << u" smith "_s << taken;
    QTest::newRow("similar") << u"Smith 2"_s << QString();
}

void TestOffersFile::namesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const OffersFile file(path());
    file.add(u"Smith"_s, someFigures());
    const QByteArray before = readFile(path());
    // checkName against the current offers and add must give the same message, or none.
    QCOMPARE(userTextOf([&] { OffersFile::checkName(name, file.read().offers); }), message);
    // Adding checks the same way.
    QCOMPARE(userTextOf([&] { file.add(name, someFigures()); }), message);
    // A refused name leaves the file as it was; an accepted one is stored exactly as typed, blanks
    // or wide characters included.
    if (!message.isEmpty())
        QCOMPARE(readFile(path()), before);
    else
        QCOMPARE(file.read().offers.last().name, name);
}

void TestOffersFile::offersThatCannotBeReadAreLeftAsTheyAre_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("no number") << "DesiredSalesPrice=lots"_ba;
    QTest::newRow("grouping") << "DesiredSalesPrice=258,000.00"_ba;
    QTest::newRow("currency") << "DesiredSalesPrice=$258000"_ba;
    QTest::newRow("not finite") << "DesiredSalesPrice=1e999"_ba;
    // A term beyond what its field can hold.
    QTest::newRow("term past the field") << "OriginalTerm=40000"_ba;
    QTest::newRow("term with decimals") << "OriginalTerm=360.5"_ba;
    QTest::newRow("month with a broken quote") << "ClosingMonth=\"July"_ba;
    QTest::newRow("name with a broken quote") << "Name=\"Smith"_ba;
    QTest::newRow("blank name") << "Name=\"  \""_ba;
}

// An offer with a figure that is no figure is not shown (it would compare
// wrongly) and stays in the file as it was; the others are read.
void TestOffersFile::offersThatCannotBeReadAreLeftAsTheyAre()
{
    QFETCH(QByteArray, line);
    const OffersFile file(path(), QLocale(u"en_US"_s));
    const Offer good = file.add(u"Good"_s, someFigures());
    file.add(u"Bad"_s, someFigures(1));
    QByteArray bytes = readFile(path());
    // Each row replaces the line of its key inside the second offer only.
    const qsizetype bad = bytes.indexOf("[Offer2]");
    const QByteArray key = line.left(line.indexOf('=') + 1);
    // Finds the first line after "[Offer2]" that starts with the key. Adding 1 steps past the LF
    // to the key itself, so with line Name="Smith the key Name= selects that offer's Name line.
    const qsizetype at = bytes.indexOf("\n" + key, bad) + 1;
    bytes.replace(at, bytes.indexOf('\n', at) - at, line);
    writeFile(path(), bytes);

    const OffersFile::Contents contents = file.read();
    QCOMPARE(contents.state, OffersFile::State::Read);
    QCOMPARE(contents.offers, QList<Offer>{good});
    // Unreadable offers are listed by section in skipped, so callers can tell they exist.
    QCOMPARE(contents.skipped, QStringList{u"Offer2"_s});

    const Offer added = file.add(u"Added"_s, someFigures(2));
    // Offer2 is still taken by the unreadable offer, so the new one gets Offer3.
    QCOMPARE(added.section, u"Offer3"_s);
    // The unreadable offer's bytes stay untouched and the new one is appended after them.
    QVERIFY(readFile(path()).startsWith(bytes));
}

void TestOffersFile::aKeyAnOfferLacksCountsAsNothing()
{
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    // A lower-case section name and an unquoted Name, with only one figure given.
    writeFile(path(), "[offer7]\nName=Hand made\nDesiredSalesPrice=250000\n");
    const OffersFile::Contents contents = OffersFile(path()).read();
    QCOMPARE(contents.offers.size(), 1);
    const Offer &offer = contents.offers.first();
    QCOMPARE(offer.section, u"offer7"_s);
    QCOMPARE(offer.name, u"Hand made"_s);
    for (const Figure *figure : OffersFile::storedRows()) {
        const QVariant value = offer.figures.value(QLatin1StringView(figure->name));
        // Each missing figure takes the type figures::valueType gives its row: zero for numbers,
        // an empty text for the month.
        QCOMPARE(value.metaType(), figures::valueType(*figure));
        if (qstrcmp(figure->name, "edtVDPDesiredSalesPrice") == 0)
            QCOMPARE(value.toDouble(), 250000.0);
        else if (figure->kind == FigureKind::MonthName)
            QCOMPARE(value.toString(), QString());
        else
            QVERIFY2(value.toDouble() == 0, figure->name);
    }
}

void TestOffersFile::figuresAreTakenAsTheFieldsHoldThem_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QVariant>("value");
    // A figure is rounded to its field's precision: money to cents, so 258000.125 reads as
    // 258000.13.
    QTest::newRow("money to the cent") << "DesiredSalesPrice=258000.125"_ba
                                       << u"edtVDPDesiredSalesPrice"_s << QVariant(258000.13);
    QTest::newRow("money half a cent below") << "DesiredSalesPrice=0.004"_ba
                                             << u"edtVDPDesiredSalesPrice"_s << QVariant(0.0);
    // Rounding -0.001 to cents must give a plain zero, not -0.
    QTest::newRow("no negative zero") << "OtherFees=-0.001"_ba << u"edtVDPOtherFees"_s
                                      << QVariant(0.0);
    // Percent keeps four decimals, so 6.123456 becomes 6.1235.
    QTest::newRow("percent to four decimals") << "SalesCommissionPercent=6.123456"_ba
                                              << u"edtVDPSalesCommissionPercent"_s
                                              << QVariant(6.1235);
    // A comma is accepted as the decimal sign even under en_US.
    QTest::newRow("comma decimal") << "SalesCommissionPercent=5,5"_ba
                                   << u"edtVDPSalesCommissionPercent"_s << QVariant(5.5);
    // Digits of another script read as the term 360.
    QTest::newRow("Arabic digits") << "OriginalTerm=\u0663\u0666\u0660"_ba
                                   << u"edtVDPOriginalTerm"_s << QVariant(360);
    // An unquoted month is taken as it stands.
    QTest::newRow("month as it stands") << "ClosingMonth=July"_ba << u"cbVDPClosingMonth"_s
                                        << QVariant(u"July"_s);
}

// Compared offers are the ones Load into Worksheet gives: a figure written
// by hand with more decimals than its field holds is taken as the field
// shows it.
void TestOffersFile::figuresAreTakenAsTheFieldsHoldThem()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, target);
    QFETCH(QVariant, value);
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    writeFile(path(), "[Offer1]\nName=A\n" + line + "\n");
    const OffersFile::Contents contents = OffersFile(path(), QLocale(u"en_US"_s)).read();
    QCOMPARE(contents.offers.size(), 1);
    const QVariant read = contents.offers.first().figures.value(target);
    QCOMPARE(read, value);
    // Only doubles can carry a sign on zero; signbit tells -0 from 0, which == cannot.
    if (read.typeId() == QMetaType::Double)
        QVERIFY(!(read.toDouble() == 0 && std::signbit(read.toDouble()))); // never -0
}

// A full disk (here a limit on the size of files written) fails the save
// with a message that says where and why; the list is as it was, and no
// part of a file is left.
void TestOffersFile::aFailedSaveIsSaidAndChangesNothing()
{
    const OffersFile file(path(), QLocale(u"en_US"_s));
    file.add(u"A"_s, someFigures());
    const QByteArray before = readFile(path());

    QString text;
    {
        // Files written now may grow only 10 bytes past the current size, too little for a second
        // offer. A result of 0 means the limit took effect. The block ends the limit before the
        // checks run.
        const FileSizeLimit limit(before.size() + 10);
        QCOMPARE(limit.result(), 0);
        text = userTextOf([&] { file.add(u"B"_s, someFigures(1)); });
    }

    // The message names the file in native separators, for example with backslashes on Windows.
    QVERIFY2(text.startsWith(u"Vendalo could not save the offers.\n\nUnable to write to "_s +
                             QDir::toNativeSeparators(path())),
             qPrintable(text));
    QCOMPARE(readFile(path()), before);
    // Only the offers file remains: a failed save leaves no partly written file behind.
    QCOMPARE(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"offers.ini"_s});
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestOffersFile)
#include "tst_offersfile.moc"

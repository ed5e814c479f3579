/*
 * Unit tests for IniFile and safefile::writeAtomically, driven by Qt Test. Each `_data` slot fills
 * a table whose rows the slot of the same name fetches and runs one by one. Parsing, lookup,
 * in-place edits, section removal and byte-exact round trips are checked on in-memory bytes.
 * Failed saves are simulated with QSaveFile subclasses whose writeData fails or makes the final
 * rename fail. Process tests start the ini_writer helper named by INI_WRITER to kill it mid-save,
 * run two copies at once, or save under a file-size limit or on a nearly full disk. Every
 * file-system test uses a fresh QTemporaryDir, and most end by checking that the folder holds only
 * the value file.
 */
#include "Errors.h"
#include "IniFile.h"
#include "SafeFile.h"
#include "WriterContent.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Passed as the default to value(): getting it back means the key was not found. Rows also compare
// against it to decide whether contains() must be true.
const QString marker = u"<default>"_s;

// Saves `ini` to `path`: empty when it was saved, else the reason it was not.
QString saveError(const IniFile &ini, const QString &path)
{
    try {
        ini.save(path);
        return {};
    } catch (const Error &e) {
        return e.reason();
    }
}

// Plants raw bytes without going through IniFile, so tests can create files IniFile would never
// write. It is true only when the open succeeded and the write reported every byte.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty file look
// the same to the comparisons.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Includes hidden and system entries, so a leftover temporary or a special file still shows up.
// "." and ".." are left out, so a clean folder yields exactly one name.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Lets the first `budget` bytes through, then fails the way a full disk does: with an error,
// or with a short count and no error.
class FailingSaveFile : public QSaveFile
{
public:
    // Error makes writeData return -1 and set the error string "disk full". ShortWrite returns
    // fewer bytes than asked and sets no error string.
    enum class Failure { Error, ShortWrite };

    FailingSaveFile(const QString &name, qint64 budget, Failure failure)
        : QSaveFile(name)
        , m_budget(budget)
        , m_failure(failure)
    {
    }

protected:
    // Worked example with budget 1000 and len 40027: allowed is 1000, the budget drops to 0 and
    // 1000 bytes reach QSaveFile. Since allowed differs from len, Error returns -1 and ShortWrite
    // returns 1000. A later call gets allowed 0 and writes nothing.
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 allowed = std::min(len, m_budget);
        m_budget -= allowed;
        const qint64 written = allowed > 0 ? QSaveFile::writeData(data, allowed) : 0;
        // Only a call that does not fit the remaining budget fails. A call that fits passes
        // through unchanged, which is why the "room enough" row succeeds.
        if (allowed == len || m_failure == Failure::ShortWrite)
            return written;
        setErrorString(u"disk full"_s);
        return -1;
    }

private:
    // Bytes still allowed through, counted over all calls together. failedWriteKeepsOldFile turns
    // negative row values into counts from the content size before constructing, so this starts at
    // zero or more.
    qint64 m_budget;
    Failure m_failure;
};

// The target turns into a directory while the new content is written, so the final rename
// fails even for root.
class TargetTakenSaveFile : public QSaveFile
{
public:
    explicit TargetTakenSaveFile(const QString &name)
        : QSaveFile(name)
    {
    }

protected:
    // On the first write, the target is removed and a directory is made under its name. The data
    // still goes into QSaveFile's temporary file, so only the commit's rename meets the directory.
    // If the remove or mkdir fails, m_taken stays false and the next write tries again.
    qint64 writeData(const char *data, qint64 len) override
    {
        if (!m_taken) {
            m_taken = QFile::remove(fileName()) && QDir().mkdir(fileName());
        }
        return QSaveFile::writeData(data, len);
    }

private:
    bool m_taken = false;
};

// The same seed always gives the same bytes, so a failing row reproduces. bounded(256) yields 0 to
// 255, so NUL and every other byte value can occur.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = static_cast<char>(generator.bounded(256));
    return bytes;
}

// Concatenates `times` copies of `line`; for example, "[]" with mib / 2 copies gives mib bytes.
QByteArray repeated(QByteArrayView line, qsizetype times)
{
    return line.toByteArray().repeated(times);
}

} // namespace

// Qt Test runs each private slot as one test; a slot with a `_data` twin runs once per row of that
// table.
class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookup_data();
    void lookup();
    void missingFileGivesDefaults();
    void write_data();
    void write();
    void rewriteKeepsEveryOtherByte();
    void removeSection_data();
    void removeSection();
    void removedSectionMixesWithOtherChanges();
    void buildFromNothing();
    void writtenValueCannotBreakFile_data();
    void writtenValueCannotBreakFile();
    void invalidNamesAreRefused_data();
    void invalidNamesAreRefused();
    void hostileBytes_data();
    void hostileBytes();
    void textOrNot_data();
    void textOrNot();
    void neverWritesWhatItWillNotRead();
    void fileSizeLimitFailsSaveWithoutKilling();
    void leftoverTemporariesAreRemoved();
    void sizeCap();
    void unreadablePaths_data();
    void unreadablePaths();
    void saveReplacesFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void saveErrors_data();
    void saveErrors();
    void failedCommitIsReported();
    void killedWriterLeavesCompleteFile();
    void concurrentSavesLeaveOneCompleteFile();
    void fullDiskFailsSaveAndKeepsOldFile();
};

// Rows hold raw file bytes, the section and key looked up, and the expected value, with marker
// meaning absent. They cover case-insensitive matching, trimming, every line ending, comments,
// malformed lines, and the first of repeated keys or sections winning.
void TestIniFile::lookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("expected"); // marker: the default comes back

    const QByteArray general = "[GeneralValues]\nPrecision=12\n"_ba;
    QTest::newRow("exact") << general << "GeneralValues"_ba << "Precision"_ba << u"12"_s;
    QTest::newRow("section case") << general << "GENERALvalues"_ba << "Precision"_ba << u"12"_s;
    QTest::newRow("key case") << general << "GeneralValues"_ba << "pRECISION"_ba << u"12"_s;
    QTest::newRow("absent key") << general << "GeneralValues"_ba << "Angle"_ba << marker;
    QTest::newRow("absent section") << general << "InitialValues"_ba << "Precision"_ba << marker;
    QTest::newRow("empty file") << QByteArray() << "GeneralValues"_ba << "Precision"_ba << marker;
    // Case folding covers ASCII letters only: names with bytes above 0x7F must match byte for
    // byte.
    QTest::newRow("UTF-8 letters do not fold")
        << "[S]\n\xC3\x84=1\n"_ba << "S"_ba << "\xC3\xA4"_ba << marker;
    QTest::newRow("Latin-1 bytes do not fold")
        << "[\xC4]\nk=1\n"_ba << "\xE4"_ba << "k"_ba << marker;

    // Spaces and tabs around header names, keys and values are trimmed; the spaces inside "v a l"
    // stay.
    QTest::newRow("whitespace trimmed")
        << " \t[ S ] \n \t Key \t= \t v a l \t \n"_ba << "S"_ba << "Key"_ba << u"v a l"_s;
    QTest::newRow("CRLF") << "[S]\r\nk=v\r\n"_ba << "S"_ba << "k"_ba << u"v"_s;
    QTest::newRow("no final line ending") << "[S]\nk=v"_ba << "S"_ba << "k"_ba << u"v"_s;
    QTest::newRow("value holding '='") << "[S]\nk=a=b\n"_ba << "S"_ba << "k"_ba << u"a=b"_s;
    // An empty value differs from marker, so contains() must still report the key.
    QTest::newRow("empty value is a value") << "[S]\nk=\n"_ba << "S"_ba << "k"_ba << QString();
    QTest::newRow("no inline comments") << "[S]\nk=1 ; x\n"_ba << "S"_ba << "k"_ba << u"1 ; x"_s;
    QTest::newRow("UTF-8 value") << "[S]\nk=\xE2\x82\xAC 5\n"_ba << "S"_ba << "k"_ba << u"€ 5"_s;
    // Invalid UTF-8 in a value is read with U+FFFD in place of the bad byte.
    QTest::newRow("invalid UTF-8 value")
        << "[S]\nk=a\xFF\n"_ba << "S"_ba << "k"_ba << u"a\uFFFD"_s;
    // Only LF ends a line; a CR elsewhere is not part of the value, as a value
    // written back could not hold it: reading and writing agree.
    // A CR alone ends a line, as old editors write files.
    QTest::newRow("lone CR ends a value")
        << "[S]\nk=2.128,94\r$\n"_ba << "S"_ba << "k"_ba << u"2.128,94"_s;
    // The CR ends the "k=" line, so k is empty. " 5" then forms a line without '=', which is
    // ignored.
    QTest::newRow("CR after the equals sign")
        << "[S]\nk=\r 5\n"_ba << "S"_ba << "k"_ba << QString();
    // Each CR ends a line, so the file holds [T], x=1, [S], a=1 and k=7 as separate lines.
    QTest::newRow("CR-only file") << "[T]\rx=1\r[S]\ra=1\rk=7\r"_ba << "S"_ba << "k"_ba << u"7"_s;
    QTest::newRow("CR-only file, last line open")
        << "[S]\rk=7"_ba << "S"_ba << "k"_ba << u"7"_s;
    // CR LF, a lone CR and a lone LF each end exactly one line in the same file.
    QTest::newRow("mixed line ends") << "[S]\r\na=1\rk=8\n"_ba << "S"_ba << "k"_ba << u"8"_s;
    // A UTF-8 byte-order mark before the first header is not part of the section name.
    QTest::newRow("BOM before first header")
        << "\xEF\xBB\xBF[S]\nk=1\n"_ba << "S"_ba << "k"_ba << u"1"_s;
    QTest::newRow("text after header") << "[S] ; main\nk=1\n"_ba << "S"_ba << "k"_ba << u"1"_s;

    QTest::newRow("';' comment") << "[S]\n;k=1\n"_ba << "S"_ba << "k"_ba << marker;
    QTest::newRow("'#' comment after blanks") << "[S]\n \t# k=1\n"_ba << "S"_ba << "k"_ba << marker;
    QTest::newRow("comment is no key named ';k'")
        << "[S]\n;k=1\n"_ba << "S"_ba << ";k"_ba << marker;
    // A line starting with '[' but never closed is neither a header nor a key named "[k".
    QTest::newRow("unclosed header is no key") << "[S]\n[k=1\n"_ba << "S"_ba << "[k"_ba << marker;
    QTest::newRow("line without '='") << "[S]\nk\nk=2\n"_ba << "S"_ba << "k"_ba << u"2"_s;
    // "[S" is no header, so k=1 sits before any section and S is not found.
    QTest::newRow("unclosed header") << "[S\nk=1\n"_ba << "S"_ba << "k"_ba << marker;
    QTest::newRow("key before any section") << "k=1\n[S]\n"_ba << "S"_ba << "k"_ba << marker;
    QTest::newRow("key of the next section") << "[A]\n[B]\nk=1\n"_ba << "A"_ba << "k"_ba << marker;
    // Keys compare case-insensitively, so "K=2" repeats "k" and the first one is returned.
    QTest::newRow("first of repeated keys") << "[S]\nk=1\nK=2\n"_ba << "S"_ba << "k"_ba << u"1"_s;
    QTest::newRow("first of repeated sections")
        << "[S]\nk=1\n[s]\nk=2\n"_ba << "S"_ba << "k"_ba << u"1"_s;
    // A repeated section's lines are not merged into the first one: j exists only under the second
    // [s] and stays unseen.
    QTest::newRow("key only in a repeated section")
        << "[S]\nk=1\n[B]\n[s]\nj=2\n"_ba << "S"_ba << "j"_ba << marker;
}

// Besides value() and contains(), each present key is written back with setValue and reparsed,
// proving that reading and writing agree on the value. Absent keys are skipped, since setValue
// would add them.
void TestIniFile::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QString, expected);

    const IniFile ini = IniFile::fromBytes(file);
    QCOMPARE(ini.value(section, key, marker), expected);
    QCOMPARE(ini.contains(section, key), expected != marker);

    // What was read is what writing it back stores.
    if (expected != marker) {
        // Copy, so the parsed `ini` stays as read.
        IniFile rewritten = ini;
        QVERIFY(rewritten.setValue(section, key, ini.value(section, key)));
        QCOMPARE(IniFile::fromBytes(rewritten.toBytes()).value(section, key), expected);
    }
}

void TestIniFile::missingFileGivesDefaults()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Preset to Loaded so the comparison proves load() itself sets Missing.
    auto status = IniFile::LoadStatus::Loaded;
    const IniFile ini = IniFile::load(dir.filePath(u"vdl.ini"_s), &status);
    QCOMPARE(status, IniFile::LoadStatus::Missing);
    QCOMPARE(ini.value("GeneralValues", "Precision", marker), marker);
    QVERIFY(!ini.contains("GeneralValues", "Precision"));
    // A missing file gives no bytes at all, not a blank line.
    QCOMPARE(ini.toBytes(), QByteArray());
}

// Every row sets key "k" in `section` and states the exact bytes expected. A replacement keeps the
// file's spelling of the key and its line ending. An append goes into the first matching section,
// and a new section goes to the end.
void TestIniFile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("value"); // always written to key "k"
    QTest::addColumn<QByteArray>("after");

    // Replacing in place.
    QTest::newRow("replace") << "[S]\nk=1\nj=2\n"_ba << "S"_ba << u"5"_s << "[S]\nk=5\nj=2\n"_ba;
    // [s] and K are found case-insensitively; the rewritten line keeps "K" but loses the padding.
    QTest::newRow("replace keeps the file's spelling, drops padding")
        << "[s]\n  K = 1  \nj=2\n"_ba << "S"_ba << u"5"_s << "[s]\nK=5\nj=2\n"_ba;
    QTest::newRow("replace in CRLF file")
        << "[S]\r\nk=1\r\nj=2\r\n"_ba << "S"_ba << u"5"_s << "[S]\r\nk=5\r\nj=2\r\n"_ba;
    QTest::newRow("replace keeps a line's own ending")
        << "[S]\r\nk=1\nj=2\r\n"_ba << "S"_ba << u"5"_s << "[S]\r\nk=5\nj=2\r\n"_ba;
    QTest::newRow("replace last line without ending")
        << "[S]\nk=1"_ba << "S"_ba << u"5"_s << "[S]\nk=5"_ba;
    QTest::newRow("replace first of repeated keys")
        << "[S]\nk=1\nk=2\n"_ba << "S"_ba << u"5"_s << "[S]\nk=5\nk=2\n"_ba;
    QTest::newRow("replace in first of repeated sections")
        << "[S]\nk=1\n[S]\nk=2\n"_ba << "S"_ba << u"5"_s << "[S]\nk=5\n[S]\nk=2\n"_ba;
    QTest::newRow("replace with UTF-8")
        << "[S]\nk=1\n"_ba << "S"_ba << u"€"_s << "[S]\nk=\xE2\x82\xAC\n"_ba;

    // Appending to an existing section.
    QTest::newRow("append before blank lines and the next section")
        << "[A]\nx=1\n\n\n[B]\ny=1\n"_ba << "A"_ba << u"5"_s << "[A]\nx=1\nk=5\n\n\n[B]\ny=1\n"_ba;
    QTest::newRow("append after the section's last comment")
        << "[A]\nx=1\n; end\n\n[B]\n"_ba << "A"_ba << u"5"_s << "[A]\nx=1\n; end\nk=5\n\n[B]\n"_ba;
    QTest::newRow("append to an empty section")
        << "[A]\n\n[B]\n"_ba << "A"_ba << u"5"_s << "[A]\nk=5\n\n[B]\n"_ba;
    QTest::newRow("append to first of repeated sections")
        << "[A]\nx=1\n[B]\n[a]\ny=1\n"_ba << "A"_ba << u"5"_s
        << "[A]\nx=1\nk=5\n[B]\n[a]\ny=1\n"_ba;
    QTest::newRow("append keeps trailing blank lines")
        << "[A]\nx=1\n\n  \n"_ba << "A"_ba << u"5"_s << "[A]\nx=1\nk=5\n\n  \n"_ba;
    // An unterminated last line first gets an ending, so the new key starts on a line of its own.
    QTest::newRow("append after last line without ending")
        << "[A]\nx=1"_ba << "A"_ba << u"5"_s << "[A]\nx=1\nk=5\n"_ba;
    QTest::newRow("append after header without ending")
        << "[A]"_ba << "A"_ba << u"5"_s << "[A]\nk=5\n"_ba;
    QTest::newRow("append in CRLF file")
        << "[A]\r\nx=1\r\n\r\n[B]\r\n"_ba << "A"_ba << u"5"_s
        << "[A]\r\nx=1\r\nk=5\r\n\r\n[B]\r\n"_ba;

    // Appending a new section.
    QTest::newRow("new section")
        << "[A]\nx=1\n"_ba << "N"_ba << u"5"_s << "[A]\nx=1\n[N]\nk=5\n"_ba;
    QTest::newRow("new section after blank lines")
        << "[A]\nx=1\n\n"_ba << "N"_ba << u"5"_s << "[A]\nx=1\n\n[N]\nk=5\n"_ba;
    QTest::newRow("new section in CRLF file")
        << "[A]\r\nx=1\r\n"_ba << "N"_ba << u"5"_s << "[A]\r\nx=1\r\n[N]\r\nk=5\r\n"_ba;
    QTest::newRow("new section after CRLF line without ending")
        << "[A]\r\nx=1"_ba << "N"_ba << u"5"_s << "[A]\r\nx=1\r\n[N]\r\nk=5\r\n"_ba;
    // Added lines take the first line's ending, CR LF here, even though later lines end in LF.
    QTest::newRow("first line ending decides")
        << "[A]\r\nx=1\ny=2\n"_ba << "N"_ba << u"5"_s << "[A]\r\nx=1\ny=2\n[N]\r\nk=5\r\n"_ba;
    // Files of old editors: CR alone. Their lines keep it; added ones get it.
    QTest::newRow("replace in CR-only file")
        << "[A]\rk=1\r; note\r"_ba << "A"_ba << u"5"_s << "[A]\rk=5\r; note\r"_ba;
    QTest::newRow("new section in CR-only file")
        << "[A]\rx=1\r"_ba << "N"_ba << u"5"_s << "[A]\rx=1\r[N]\rk=5\r"_ba;
    // An added line ending in CR must not run into a following blank line
    // ending in LF: the two would read as one CR LF ending.
    QTest::newRow("append in CR file before an LF line")
        << "[A]\rx=1\n\n[B]\r"_ba << "A"_ba << u"5"_s << "[A]\rx=1\nk=5\r\n\n[B]\r"_ba;
    QTest::newRow("new section after CR-only line without ending")
        << "[A]\rx=1"_ba << "N"_ba << u"5"_s << "[A]\rx=1\r[N]\rk=5\r"_ba;
    // With no line ending anywhere in the file, added lines end in LF.
    QTest::newRow("ending-less file gets LF")
        << "; note"_ba << "N"_ba << u"5"_s << "; note\n[N]\nk=5\n"_ba;
    QTest::newRow("empty file") << QByteArray() << "N"_ba << u"5"_s << "[N]\nk=5\n"_ba;
    // k=1 belongs to no section, so the new [N] gets its own k and the first line is untouched.
    QTest::newRow("key before any section is not reused")
        << "k=1\n"_ba << "N"_ba << u"5"_s << "k=1\n[N]\nk=5\n"_ba;
    QTest::newRow("unclosed header is no section")
        << "[N\n"_ba << "N"_ba << u"5"_s << "[N\n[N]\nk=5\n"_ba;
}

// Checks the value in memory, the exact bytes, and what reparsing those bytes returns.
void TestIniFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, section);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    IniFile ini = IniFile::fromBytes(before);
    QVERIFY(ini.setValue(section, "k", value));
    QCOMPARE(ini.value(section, "k"), value);
    QCOMPARE(ini.toBytes(), after);
    QCOMPARE(IniFile::fromBytes(after).value(section, "k"), value);
}

// `found` is what removeSection() must return. The rows show that the header and every line up to
// the next header go, except blank lines just before that header. Lines before the first header
// stay, and so does a byte-order mark.
void TestIniFile::removeSection_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("found");

    QTest::newRow("first") << "[A]\na=1\n[B]\nb=1\n"_ba << "A"_ba << "[B]\nb=1\n"_ba << true;
    QTest::newRow("middle") << "[A]\na=1\n[B]\nb=1\n[C]\nc=1\n"_ba << "B"_ba
                            << "[A]\na=1\n[C]\nc=1\n"_ba << true;
    QTest::newRow("last") << "[A]\na=1\n[B]\nb=1\n"_ba << "B"_ba << "[A]\na=1\n"_ba << true;
    QTest::newRow("last without line ending") << "[A]\na=1\n[B]\nb=1"_ba << "b"_ba
                                              << "[A]\na=1\n"_ba << true;
    QTest::newRow("its comments and unknown lines go with it")
        << "[A]\n; about A\na=1\nno equals\n[B]\n"_ba << "A"_ba << "[B]\n"_ba << true;
    QTest::newRow("blank lines before the next header stay")
        << "[A]\na=1\n\n[B]\n"_ba << "A"_ba << "\n[B]\n"_ba << true;
    QTest::newRow("lines before the first header stay")
        << "; notes\nk=0\n[A]\na=1\n"_ba << "A"_ba << "; notes\nk=0\n"_ba << true;
    QTest::newRow("empty section") << "[A]\n[B]\nb=1\n"_ba << "A"_ba << "[B]\nb=1\n"_ba << true;
    // Every section of that name, in any case, is removed, each up to the next header. The blank
    // line before [C] stays.
    QTest::newRow("every repeat goes too")
        << "[A]\na=1\n[B]\nb=1\n[a]\na=2\n; more\n\n[C]\n[A]\n"_ba << "A"_ba
        << "[B]\nb=1\n\n[C]\n"_ba << true;
    QTest::newRow("CRLF file") << "[A]\r\na=1\r\n[B]\r\nb=1\r\n"_ba << "A"_ba
                               << "[B]\r\nb=1\r\n"_ba << true;
    QTest::newRow("CR-only file") << "[A]\ra=1\r[B]\rb=1\r"_ba << "B"_ba << "[A]\ra=1\r"_ba << true;
    QTest::newRow("byte-order mark stays") << "\xEF\xBB\xBF[A]\na=1\n[B]\n"_ba << "A"_ba
                                           << "\xEF\xBB\xBF[B]\n"_ba << true;
    QTest::newRow("no such section") << "[A]\na=1\n"_ba << "Z"_ba << "[A]\na=1\n"_ba << false;
}

// After removal, no section of that name remains in any case, and a second call finds nothing.
void TestIniFile::removeSection()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, after);
    QFETCH(bool, found);

    IniFile ini = IniFile::fromBytes(before);
    QCOMPARE(ini.removeSection(section), found);
    QCOMPARE(ini.toBytes(), after);
    const IniFile back = IniFile::fromBytes(after);
    for (const QByteArray &name : back.sectionNames())
        QVERIFY2(name.compare(section, Qt::CaseInsensitive) != 0, name.constData());
    QVERIFY(!ini.removeSection(section)); // gone already
}

// A removal beside edits of other sections, a section added in its place,
// and the list of sections in file order.
void TestIniFile::removedSectionMixesWithOtherChanges()
{
    IniFile ini = IniFile::fromBytes("; top\n[A]\na=1\n[B]\nb=1\n[C]\nc=1\n"_ba);
    QCOMPARE(ini.sectionNames(), (QList<QByteArray>{"A", "B", "C"}));
    QVERIFY(ini.setValue("A", "a", u"2"_s));
    QVERIFY(ini.setValue("A", "n", u"new"_s));
    QVERIFY(ini.removeSection("B"));
    QVERIFY(ini.setValue("C", "c", u"3"_s));
    // A section removed and written again is created anew at the end, not at its old place, as the
    // order A, C, B shows.
    QVERIFY(ini.setValue("B", "b", u"back"_s)); // a new section of the old name
    QCOMPARE(ini.sectionNames(), (QList<QByteArray>{"A", "C", "B"}));
    QCOMPARE(ini.toBytes(), "; top\n[A]\na=2\nn=new\n[C]\nc=3\n[B]\nb=back\n"_ba);

    // An added section can be taken out again before it is ever saved.
    QVERIFY(ini.setValue("D", "d", u"1"_s));
    QVERIFY(ini.removeSection("d"));
    QCOMPARE(ini.toBytes(), "; top\n[A]\na=2\nn=new\n[C]\nc=3\n[B]\nb=back\n"_ba);
}

// The first comparison proves an unedited load-and-save is byte-identical, NUL, bad UTF-8 and a
// lone CR included. The edits then change only their own lines. Rounding goes after Angle, before
// the blank line. Display goes after the unterminated last comment, which gains CR LF. Window is a
// new section using the CR LF of the first line.
void TestIniFile::rewriteKeepsEveryOtherByte()
{
    // Everything a person or another program may have put there; odd bytes include NUL,
    // invalid UTF-8 and a lone CR.
    const QByteArray before = "; Vendalo values\r\n"
                              "# edited by hand\r\n"
                              "\r\n"
                              "[GeneralValues]\r\n"
                              "  Precision = 12  \r\n"
                              "Unknown=kept \xFF\xFE as is\r\n"
                              "no equals sign here\r\n"
                              "\tAngle\t=\tdeg\r\n"
                              "\r\n"
                              "[Plugins]\r\n"
                              "odd=\x01\x00\x7F\xC0\xAF\rbytes\r\n"
                              "\xE9t\xE9=latin-1\n"
                              "\r\n"
                              "[InitialValues]\r\n"
                              "Memory=0\r\n"
                              "; no final line ending"_ba;
    const QByteArray expected = "; Vendalo values\r\n"
                                "# edited by hand\r\n"
                                "\r\n"
                                "[GeneralValues]\r\n"
                                "Precision=10\r\n"
                                "Unknown=kept \xFF\xFE as is\r\n"
                                "no equals sign here\r\n"
                                "Angle=rad\r\n"
                                "Rounding=half up\r\n"
                                "\r\n"
                                "[Plugins]\r\n"
                                "odd=\x01\x00\x7F\xC0\xAF\rbytes\r\n"
                                "\xE9t\xE9=latin-1\n"
                                "\r\n"
                                "[InitialValues]\r\n"
                                "Memory=5\r\n"
                                "; no final line ending\r\n"
                                "Display=\xC2\xB1 0\r\n"
                                "[Window]\r\n"
                                "Width=640\r\n"_ba;

    IniFile ini = IniFile::fromBytes(before);
    QCOMPARE(ini.toBytes(), before);
    // Found case-insensitively; the rewritten line keeps the file's spelling "Precision" and drops
    // the padding.
    QVERIFY(ini.setValue("generalvalues", "PRECISION", u"10"_s));
    QVERIFY(ini.setValue("GeneralValues", "Angle", u"rad"_s));
    QVERIFY(ini.setValue("GeneralValues", "Rounding", u"half up"_s));
    QVERIFY(ini.setValue("InitialValues", "Memory", u"5"_s));
    // The value is written as UTF-8, as the expected bytes show.
    QVERIFY(ini.setValue("InitialValues", "Display", u"± 0"_s));
    QVERIFY(ini.setValue("Window", "Width", u"640"_s));
    QCOMPARE(ini.toBytes(), expected);
}

// A default IniFile has no bytes and uses LF. Sections appear in the order of their first write. A
// later key goes into its own section even after another section was created. A repeated write
// rewrites the one line, keeping the first spelling "Precision".
void TestIniFile::buildFromNothing()
{
    IniFile ini;
    QVERIFY(ini.setValue("GeneralValues", "Precision", u"12"_s));
    QVERIFY(ini.setValue("GeneralValues", "Angle", u"deg"_s));
    QVERIFY(ini.setValue("InitialValues", "Memory", u"0"_s));
    QVERIFY(ini.setValue("InitialValues", "Display", u"1"_s));
    // Later writes go to their own section, and a key written twice stays one line.
    QVERIFY(ini.setValue("GeneralValues", "Rounding", u"up"_s));
    QVERIFY(ini.setValue("generalvalues", "precision", u"10"_s));
    QVERIFY(ini.setValue("InitialValues", "Display", u"2"_s));

    const QByteArray expected = "[GeneralValues]\n"
                                "Precision=10\n"
                                "Angle=deg\n"
                                "Rounding=up\n"
                                "[InitialValues]\n"
                                "Memory=0\n"
                                "Display=2\n"_ba;
    QCOMPARE(ini.toBytes(), expected);
}

// Every CR and LF is removed from the value and surrounding whitespace is trimmed. For example, "
// \t7 \n" is stored as "7". Because the line breaks are removed, "[Evil]" stays inside the value.
void TestIniFile::writtenValueCannotBreakFile_data()
{
    // CR and LF are stripped, not refused: see IniFile::setValue().
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("LF") << u"a\nb"_s << "ab"_ba;
    QTest::newRow("CRLF") << u"a\r\nb"_s << "ab"_ba;
    QTest::newRow("lone CR") << u"a\rb"_s << "ab"_ba;
    QTest::newRow("header injection") << u"1\n[Evil]\nx=2"_s << "1[Evil]x=2"_ba;
    QTest::newRow("only line breaks") << u"\r\n\n"_s << QByteArray();
    QTest::newRow("surrounding whitespace") << u" \t7 \n"_s << "7"_ba;
}

// The same value is stored twice, once replacing k and once appended as "new". The test then
// checks the exact bytes, that the reread file has no Evil section, and that the in-memory value
// already equals the stored form rather than the raw input.
void TestIniFile::writtenValueCannotBreakFile()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, stored);

    IniFile ini = IniFile::fromBytes("[S]\nk=1\nj=2\n"_ba);
    QVERIFY(ini.setValue("S", "k", value));   // rewritten in place
    QVERIFY(ini.setValue("S", "new", value)); // appended
    const QByteArray bytes = ini.toBytes();
    QCOMPARE(bytes, "[S]\nk=" + stored + "\nj=2\nnew=" + stored + "\n");

    const IniFile reread = IniFile::fromBytes(bytes);
    QVERIFY(!reread.contains("Evil", "x"));
    QCOMPARE(reread.value("S", "k"), QString::fromUtf8(stored));
    QCOMPARE(ini.value("S", "k"), reread.value("S", "k"));
}

// Each name here would, if written, change the file's structure or fail to read back as the same
// section or key.
void TestIniFile::invalidNamesAreRefused_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("empty section") << QByteArray() << "k"_ba;
    QTest::newRow("padded section") << "S "_ba << "k"_ba;
    QTest::newRow("section with ']'") << "S]x"_ba << "k"_ba;
    QTest::newRow("section with LF") << "S\n"_ba << "k"_ba;
    QTest::newRow("empty key") << "S"_ba << QByteArray();
    QTest::newRow("padded key") << "S"_ba << "\tk"_ba;
    QTest::newRow("key with '='") << "S"_ba << "k=1"_ba;
    QTest::newRow("key with CR") << "S"_ba << "k\rj"_ba;
    QTest::newRow("key with LF") << "S"_ba << "k\n[X]"_ba;
    QTest::newRow("key starting ';'") << "S"_ba << ";k"_ba;
    QTest::newRow("key starting '#'") << "S"_ba << "#k"_ba;
    QTest::newRow("key starting '['") << "S"_ba << "[k]"_ba;
}

// A refused name leaves no partial edit: the bytes and the existing value are unchanged.
void TestIniFile::invalidNamesAreRefused()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);

    const QByteArray before = "[S]\nk=1\n"_ba;
    IniFile ini = IniFile::fromBytes(before);
    QVERIFY(!ini.setValue(section, key, u"2"_s));
    QCOMPARE(ini.toBytes(), before);
    QCOMPARE(ini.value("S", "k"), u"1"_s);
}

// Garbage and extreme inputs. mib holds the cap itself, so rows built from it sit at or near the
// largest file load() accepts.
void TestIniFile::hostileBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("key"); // looked up in section "S"
    QTest::addColumn<QString>("expected");

    const qsizetype mib = IniFile::maxFileSize;
    QTest::newRow("NUL bytes") << QByteArray(4096, '\0') << "k"_ba << marker;
    QTest::newRow("random bytes") << randomBytes(64 * 1024, 1) << "k"_ba << marker;
    // The "\n" before [S] makes the header start a line, whatever the random bytes end with.
    QTest::newRow("random bytes around a real key")
        << randomBytes(16 * 1024, 2) + "\n[S]\nk=found\n" + randomBytes(16 * 1024, 3) << "k"_ba
        << u"found"_s;
    // The value keeps its NUL, three characters long. The keys "\0" and "j\0" are other keys than
    // k.
    QTest::newRow("NUL inside key lines")
        << "[S]\nk=a\0b\n\0=1\nj\0=2\n"_ba << "k"_ba << QString::fromUtf8("a\0b", 3);
    QTest::newRow("one enormous line") << QByteArray(mib, 'x') << "k"_ba << marker;
    // Worked size: "[S]\nk=" is 6 bytes, plus mib - 16 bytes of value, plus "\n", gives mib - 9
    // bytes.
    QTest::newRow("one enormous value")
        << "[S]\nk=" + QByteArray(mib - 16, 'v') + "\n" << "k"_ba << QString(mib - 16, u'v');
    QTest::newRow("only LFs") << QByteArray(mib, '\n') << "k"_ba << marker;
    QTest::newRow("only CRs") << QByteArray(mib, '\r') << "k"_ba << marker;
    QTest::newRow("only '['") << QByteArray(mib, '[') << "k"_ba << marker;
    QTest::newRow("only '[]'") << repeated("[]", mib / 2) << "k"_ba << marker;
    // Each line of '=' has an empty key, so no key k exists.
    QTest::newRow("only '='") << "[S]\n" + QByteArray(mib, '=') << "k"_ba << marker;
    QTest::newRow("a quarter million keys in one section")
        << "[S]\n" + repeated("a=1\n", 250'000) + "k=last\n" << "k"_ba << u"last"_s;
    QTest::newRow("a quarter million empty lines, then a key")
        << "[S]\n" + repeated("\n", 250'000) + "k=1\n" << "k"_ba << u"1"_s;
    QByteArray sections;
    for (int i = 0; i < 100'000; ++i)
        sections += "[s" + QByteArray::number(i) + "]\n";
    QTest::newRow("a hundred thousand sections") << sections + "[S]\nk=1\n" << "k"_ba << u"1"_s;
}

// Each row must parse, return the expected value and round-trip byte for byte. An added section
// must leave every original byte as a prefix. All of this must finish within 20 seconds. The new
// section's ending follows the file's first line ending, LF when there is none, so three endings
// are accepted.
void TestIniFile::hostileBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, key);
    QFETCH(QString, expected);

    // A quadratic parser takes minutes on the largest rows; linear parsing takes
    // milliseconds, so the limit leaves room for slow or sanitizer builds.
    QElapsedTimer timer;
    timer.start();
    IniFile ini = IniFile::fromBytes(bytes);
    QCOMPARE(ini.value("S", key, marker), expected);
    QVERIFY(ini.toBytes() == bytes);

    QVERIFY(ini.setValue("Vendalo", "probe", u"1"_s));
    const QByteArray written = ini.toBytes();
    QVERIFY(written.startsWith(bytes));
    QVERIFY(written.endsWith("[Vendalo]\nprobe=1\n") ||
            written.endsWith("[Vendalo]\r\nprobe=1\r\n") ||
            written.endsWith("[Vendalo]\rprobe=1\r"));
    const IniFile reread = IniFile::fromBytes(written);
    QCOMPARE(reread.value("Vendalo", "probe"), u"1"_s);
    QCOMPARE(reread.value("S", key, marker), expected);
    // Measures everything since the timer started, including the reread.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(u"took %1 ms"_s.arg(timer.elapsed())));
}

// `text` says whether load() reports Loaded or NotText. Every false row contains NUL bytes and no
// true row does; invalid UTF-8 alone still counts as text.
void TestIniFile::textOrNot_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("text");

    // Random bytes with every NUL replaced, followed by a real key line.
    QByteArray noNul = randomBytes(32 * 1024, 4);
    noNul.replace('\0', 'x');
    QTest::newRow("invalid UTF-8, no NUL") << noNul + "\n[S]\nk=v\n" << true;
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF[S]\nk=v\n"_ba << true;
    const QString utf16 = u"[S]\r\nk=v\r\n"_s;
    QByteArray le("\xFF\xFE", 2);
    QByteArray be("\xFE\xFF", 2);
    // Builds UTF-16 by hand: low byte first for LE, high byte first for BE. Each ASCII character
    // gives one zero byte.
    for (QChar c : utf16) {
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("UTF-16 LE with BOM") << le << false;
    QTest::newRow("UTF-16 BE with BOM") << be << false;
    // sliced(2) drops the two-byte BOM, leaving bare UTF-16 LE.
    QTest::newRow("UTF-16 LE without BOM") << le.sliced(2) << false;
    QTest::newRow("NUL bytes after the keys") << "[S]\nk=v\n"_ba + QByteArray(256, '\0') << false;
}

// A file read as text keeps every byte; one in a wider encoding is not the
// service's to read or to write into, so it neither yields keys nor gets
// single-byte sections appended to it.
void TestIniFile::textOrNot()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"vdl.ini"_s);
    QVERIFY(writeFile(path, bytes));

    // Preset to Missing so the comparison proves load() sets the status.
    auto status = IniFile::LoadStatus::Missing;
    IniFile ini = IniFile::load(path, &status);
    QCOMPARE(status, text ? IniFile::LoadStatus::Loaded : IniFile::LoadStatus::NotText);
    QCOMPARE(ini.value("S", "k", marker), text ? u"v"_s : marker);
    if (text)
        QVERIFY(ini.toBytes() == bytes);
}

// Worked sizes: the planted file is 8 + 2 + (cap - 308) + 1 = cap - 297 bytes. The grow line joins
// section S after the comment. With 400 x's it is 406 bytes, making cap + 109, so the save is
// refused and the folder keeps only the value file. With 200 x's it is 206 bytes, making cap - 91,
// which saves and reads back.
void TestIniFile::neverWritesWhatItWillNotRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"vdl.ini"_s);

    // Just under the cap: readable. A save that would take it past the cap
    // is refused and the readable file stays.
    QByteArray bytes = "[S]\nk=v\n"_ba;
    bytes += "; " + QByteArray(IniFile::maxFileSize - bytes.size() - 300, '-') + "\n";
    QVERIFY(writeFile(path, bytes));
    IniFile ini = IniFile::load(path);
    QCOMPARE(ini.value("S", "k"), u"v"_s);
    QVERIFY(ini.setValue("S", "grow", QString(400, u'x')));
    QString error;
    error = saveError(ini, path);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(path), bytes);
    QCOMPARE(folderEntries(dir.path()), QStringList{u"vdl.ini"_s});

    // A save that stays within it goes through and reads back.
    QVERIFY(ini.setValue("S", "grow", QString(200, u'x')));
    QCOMPARE(saveError(ini, path), QString());
    QCOMPARE(IniFile::load(path).value("S", "grow"), QString(200, u'x'));
}

void TestIniFile::fileSizeLimitFailsSaveWithoutKilling()
{
    // Run in a child process: with SIGXFSZ at its default, the kernel ends
    // a process that writes past its file-size limit.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"vdl.ini"_s);
    const QByteArray old = "[S]\nk=old\n"_ba;
    QVERIFY(writeFile(path, old));

    // The shell sets a one-block file-size limit and then execs the helper in place of itself, so
    // the limit applies to it. $0 is the helper path and $1 the value file. The helper's "limited"
    // content is larger than one block, and exit code 3 means its save reported a failure.
    QProcess writer;
    writer.start(u"/bin/sh"_s, {u"-c"_s, u"ulimit -f 1 && exec \"$0\" \"$1\" limited"_s,
                                QString::fromUtf8(INI_WRITER), path});
    QVERIFY2(writer.waitForFinished(20000), qPrintable(writer.errorString()));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit); // not killed by SIGXFSZ
    QCOMPARE(writer.exitCode(), 3);                      // the save reported its failure
    QCOMPARE(readFile(path), old);
    QCOMPARE(folderEntries(dir.path()), QStringList{u"vdl.ini"_s});
}

// After a successful save, only names made of the value file's name, a dot and six letters or
// digits, and old enough, are removed. Those are the two backdated matches here. The fresh one,
// the near misses and the other file's temporary stay.
void TestIniFile::leftoverTemporariesAreRemoved()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"vdl.ini"_s);
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-1);
    // Writes torn content and backdates the modification time. Flushing first means no buffered
    // write later moves the time forward again.
    const auto plant = [&](const QString &name, const QDateTime &when) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[S]\nk=torn");
        f.flush();
        QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    plant(u"vdl.ini.Ab3xY9"_s, longAgo);
    plant(u"vdl.ini.q1w2e3"_s, longAgo);
    plant(u"vdl.ini.fresh1"_s, QDateTime::currentDateTime()); // another copy may be saving now
    plant(u"vdl.ini.bak"_s, longAgo);                          // not the pattern
    plant(u"vdl.ini.Ab3xY9z"_s, longAgo);                      // seven characters
    plant(u"vdl.ini.ab-cd1"_s, longAgo);                       // not letters and digits
    plant(u"other.ini.Ab3xY9"_s, longAgo);

    IniFile ini;
    QVERIFY(ini.setValue("S", "k", u"v"_s));
    QCOMPARE(saveError(ini, path), QString());
    QStringList kept = folderEntries(dir.path());
    kept.sort();
    QCOMPARE(kept, (QStringList{u"other.ini.Ab3xY9"_s, u"vdl.ini"_s, u"vdl.ini.Ab3xY9z"_s,
                                u"vdl.ini.ab-cd1"_s, u"vdl.ini.bak"_s, u"vdl.ini.fresh1"_s}));

}

// Comment lines of 100 bytes ("; ", 97 dashes, "\n") are added while they fit. The last line then
// fills the rest with ';' and ends in "\n". The remainder is 1 to 100 bytes, so that line has 0 to
// 99 semicolons and the total is exactly maxFileSize.
void TestIniFile::sizeCap()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"vdl.ini"_s);

    // A real value file padded with comments to exactly the cap is still read...
    QByteArray bytes = "[S]\nk=v\n"_ba;
    const QByteArray comment = "; " + QByteArray(97, '-') + "\n";
    while (bytes.size() + comment.size() <= IniFile::maxFileSize)
        bytes += comment;
    bytes += QByteArray(IniFile::maxFileSize - bytes.size() - 1, ';') + "\n";
    QCOMPARE(bytes.size(), IniFile::maxFileSize);
    QVERIFY(writeFile(path, bytes));
    auto status = IniFile::LoadStatus::Missing;
    QCOMPARE(IniFile::load(path, &status).value("S", "k", marker), u"v"_s);
    QCOMPARE(status, IniFile::LoadStatus::Loaded);

    // ...one byte more and none of it is used.
    QVERIFY(writeFile(path, bytes + "\n"));
    const IniFile ini = IniFile::load(path, &status);
    QCOMPARE(status, IniFile::LoadStatus::TooLarge);
    QCOMPARE(ini.value("S", "k", marker), marker);
    QCOMPARE(ini.toBytes(), QByteArray());
}

// A directory, a FIFO and a device must each give Unreadable, not block or read forever.
void TestIniFile::unreadablePaths_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << u"directory"_s;
    QTest::newRow("named pipe") << u"fifo"_s; // opening one would block
    QTest::newRow("device") << u"device"_s;   // /dev/zero never ends
}

void TestIniFile::unreadablePaths()
{
    QFETCH(QString, kind);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(u"vdl.ini"_s);
    if (kind == u"directory") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"fifo") {
        // mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        // The device test reads /dev/zero itself, not a file in the temporary folder.
        path = u"/dev/zero"_s;
        QVERIFY(QFileInfo::exists(path));
    }

    auto status = IniFile::LoadStatus::Loaded;
    const IniFile ini = IniFile::load(path, &status);
    QCOMPARE(status, IniFile::LoadStatus::Unreadable);
    QCOMPARE(ini.value("S", "k", marker), marker);
}

// The first save creates the file with LF endings. Then a hand-written CR LF file with a non-UTF-8
// byte is loaded, one value is changed and it is saved again: only that line differs, and no
// temporary remains.
void TestIniFile::saveReplacesFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"vdl.ini"_s);

    IniFile ini;
    QVERIFY(ini.setValue("GeneralValues", "Precision", u"12"_s));
    QString error;
    QCOMPARE(saveError(ini, path), QString());
    QCOMPARE(readFile(path), "[GeneralValues]\nPrecision=12\n"_ba);

    const QByteArray old = "; mine\r\n[GeneralValues]\r\nPrecision=12\r\n[Other]\r\nx=\xFF\r\n"_ba;
    QVERIFY(writeFile(path, old));
    auto status = IniFile::LoadStatus::Missing;
    ini = IniFile::load(path, &status);
    QCOMPARE(status, IniFile::LoadStatus::Loaded);
    QVERIFY(ini.setValue("GeneralValues", "Precision", u"8"_s));
    QCOMPARE(saveError(ini, path), QString());
    QCOMPARE(readFile(path),
             "; mine\r\n[GeneralValues]\r\nPrecision=8\r\n[Other]\r\nx=\xFF\r\n"_ba);
    QCOMPARE(folderEntries(dir.path()), QStringList{u"vdl.ini"_s});
}

// A budget of -1 lets all but the last byte through; 1 << 40 is more than the content needs.
void TestIniFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<qint64>("budget"); // below 0: counted back from the new content's size
    QTest::addColumn<FailingSaveFile::Failure>("failure");
    QTest::addColumn<bool>("succeeds");

    using F = FailingSaveFile::Failure;
    QTest::newRow("error at once") << qint64(0) << F::Error << false;
    QTest::newRow("error mid-way") << qint64(1000) << F::Error << false;
    QTest::newRow("error on the last byte") << qint64(-1) << F::Error << false;
    QTest::newRow("short write mid-way") << qint64(1000) << F::ShortWrite << false;
    QTest::newRow("short write on the last byte") << qint64(-1) << F::ShortWrite << false;
    QTest::newRow("room enough") << (qint64(1) << 40) << F::Error << true; // the fixture works
}

// Calls writeAtomically directly with the failing file. The content is 16 + 10 + 40,000 + 1 =
// 40,027 bytes, so 1000 fails mid-way and -1 becomes 40,026. Either way the file must be closed,
// the old bytes kept on failure, and no temporary left. The error reads "disk full" only when
// writeData reported an error.
void TestIniFile::failedWriteKeepsOldFile()
{
    QFETCH(qint64, budget);
    QFETCH(FailingSaveFile::Failure, failure);
    QFETCH(bool, succeeds);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"vdl.ini"_s);
    const QByteArray old = "[GeneralValues]\r\nPrecision=12\r\n; keep me \xFF\r\n"_ba;
    QVERIFY(writeFile(path, old));
    const QByteArray bytes = "[GeneralValues]\nPrecision=" + QByteArray(40'000, '9') + "\n";
    if (budget < 0)
        budget += bytes.size();

    FailingSaveFile file(path, budget, failure);
    QString error;
    QCOMPARE(safefile::writeAtomically(file, bytes, &error), succeeds);
    QVERIFY(!file.isOpen()); // finished either way: nothing left that a later commit() could save
    QCOMPARE(readFile(path), succeeds ? bytes : old);
    QCOMPARE(folderEntries(dir.path()), QStringList{u"vdl.ini"_s}); // no temporary file left
    if (!succeeds) {
        QVERIFY(!error.isEmpty());
        if (failure == FailingSaveFile::Failure::Error)
            QCOMPARE(error, u"disk full"_s);
    }
}

void TestIniFile::saveErrors_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing folder") << u"missing folder"_s;
    QTest::newRow("directory at the path") << u"directory"_s;
}

// A save into a missing folder must fail without creating the folder. A save onto a directory must
// fail and leave the directory, with nothing else beside it.
void TestIniFile::saveErrors()
{
    QFETCH(QString, kind);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // In the directory case, the value file's path inside the temporary folder becomes a
    // directory.
    const QString folder = kind == u"directory" ? dir.path() : dir.filePath(u"missing"_s);
    const QString path = folder + u"/vdl.ini"_s;
    if (kind == u"directory")
        QVERIFY(QDir().mkdir(path));

    IniFile ini;
    QVERIFY(ini.setValue("S", "k", u"v"_s));
    QString error;
    error = saveError(ini, path);
    QVERIFY(!error.isEmpty());
    if (kind == u"directory") {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(folderEntries(dir.path()), QStringList{u"vdl.ini"_s});
    } else {
        QVERIFY(!QFileInfo::exists(folder)); // folders are the caller's business
    }
}

// TargetTakenSaveFile makes the commit's rename fail. writeAtomically must return false with a
// reason, and the folder then holds only the directory of that name, with the temporary gone.
void TestIniFile::failedCommitIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"vdl.ini"_s);
    QVERIFY(writeFile(path, "[S]\nk=old\n"_ba));

    TargetTakenSaveFile file(path);
    QString error;
    QVERIFY(!safefile::writeAtomically(file, "[S]\nk=new\n"_ba, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(path).isDir()); // the sabotage did happen
    QCOMPARE(folderEntries(dir.path()), QStringList{u"vdl.ini"_s});
}

// Runs 200 rounds: start the helper in its endless form, wait for its first save, sleep a random
// time, kill it, then check that the file is one of the two whole contents. Finally, leftover
// temporaries are backdated and one more save must clear them.
void TestIniFile::killedWriterLeavesCompleteFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"vdl.ini"_s);
    const int keys = 400;
    const QByteArray contents[2] = {writerContent(0, keys).toBytes(),
                                    writerContent(1, keys).toBytes()};
    // The upper bound keeps every save of the helper under the cap, so no save is refused for
    // size.
    QVERIFY(contents[0].size() > 64 * 1024 && contents[1].size() < IniFile::maxFileSize);

    // Each writer is killed at a random moment within its second to fourth
    // save, measured by how long its first save took: while it writes the
    // temporary file, syncs it, renames it or clears old temporaries.
    constexpr int kills = 200;
    QRandomGenerator random(QRandomGenerator::global()->generate());
    int found[2] = {0, 0};
    QSet<QString> leftoversSeen;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess writer;
        writer.start(QString::fromUtf8(INI_WRITER), {path, QString::number(keys)});
        QVERIFY2(writer.waitForStarted(5000), qPrintable(writer.errorString()));
        // The helper prints one line after each save, so a readable line means the first save is
        // on disk. The line holds the save count and its microseconds.
        QVERIFY(writer.waitForReadyRead(5000)); // the first save is on disk
        const QList<QByteArray> first = writer.readLine().trimmed().split(' ');
        QCOMPARE(first.size(), 2);
        // Floor of 50 µs. For example, a first save of 2000 µs gives a delay of 0 to 5999 µs.
        const qint64 saveMicros = std::max<qint64>(first.at(1).toLongLong(), 50);
        const qint64 delay = qint64(random.bounded(quint32(3 * saveMicros)));
        QThread::usleep(quint64(delay));
        writer.kill();
        QVERIFY(writer.waitForFinished(5000));
        // Still saving when killed, not stopped by an error of its own.
        QVERIFY2(writer.exitStatus() == QProcess::CrashExit, writer.readAllStandardError());

        auto status = IniFile::LoadStatus::Missing;
        const IniFile ini = IniFile::load(path, &status);
        QCOMPARE(status, IniFile::LoadStatus::Loaded);
        QCOMPARE(ini.value("Check", "count"), QString::number(keys));
        const QByteArray onDisk = readFile(path);
        // -1 marks a torn or foreign file; the message reports its size, the round and the timing.
        const int which = onDisk == contents[0] ? 0 : onDisk == contents[1] ? 1 : -1;
        QVERIFY2(which >= 0, qPrintable(u"torn file of %1 bytes after kill %2, %3 us into a save of %4 us"_s
                                            .arg(onDisk.size())
                                            .arg(kill)
                                            .arg(delay)
                                            .arg(saveMicros)));
        ++found[which];
        // Leftover names are collected only for the summary line.
        for (const QString &name : folderEntries(dir.path())) {
            if (safefile::isLeftoverTemporary(name, u"vdl.ini"_s))
                leftoversSeen.insert(name);
        }
    }
    qInfo("%d kills: old or new content %d and %d times, %d leftover temporaries seen", kills,
          found[0], found[1], int(leftoversSeen.size()));
    // The kills did land at different moments: both contents were found.
    QVERIFY(found[0] > 0 && found[1] > 0);

    // A kill between linking the new content under a temporary name and the rename leaves that
    // name behind; the next save clears it once it is old enough not to be another save's.
    for (const QString &name : folderEntries(dir.path())) {
        if (!safefile::isLeftoverTemporary(name, u"vdl.ini"_s))
            continue;
        // Backdating makes the next save treat the leftover as old; the file is opened because
        // setFileTime needs an open file.
        QFile leftover(dir.filePath(name));
        QVERIFY(leftover.open(QIODevice::ReadWrite));
        QVERIFY(leftover.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                     QFileDevice::FileModificationTime));
    }
    // Loading and saving again runs the cleanup, after which only the value file may remain.
    QCOMPARE(saveError(IniFile::load(path), path), QString());
    QCOMPARE(folderEntries(dir.path()), QStringList{u"vdl.ini"_s});
}

// Two helpers save content 0 and content 1, 40 times each. This process reads the file in a loop
// while either runs, and every read must be whole. The file starts as contents[0], so no read
// finds it missing.
void TestIniFile::concurrentSavesLeaveOneCompleteFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"vdl.ini"_s);
    const int keys = 400;
    const QByteArray contents[2] = {writerContent(0, keys).toBytes(),
                                    writerContent(1, keys).toBytes()};
    QVERIFY(writeFile(path, contents[0]));

    // Two copies saving 40 times each, at the same time; meanwhile every read
    // of the file finds one whole content.
    QProcess writers[2];
    for (int g = 0; g < 2; ++g) {
        writers[g].start(QString::fromUtf8(INI_WRITER),
                         {path, QString::number(keys), QString::number(g), u"40"_s});
    }
    for (QProcess &writer : writers)
        QVERIFY2(writer.waitForStarted(5000), qPrintable(writer.errorString()));
    int reads = 0;
    while (writers[0].state() != QProcess::NotRunning ||
           writers[1].state() != QProcess::NotRunning) {
        const QByteArray onDisk = readFile(path);
        QVERIFY2(onDisk == contents[0] || onDisk == contents[1],
                 qPrintable(u"torn file of %1 bytes"_s.arg(onDisk.size())));
        ++reads;
        // Waiting one millisecond on each writer lets QProcess notice its child ended, so the loop
        // condition can become false.
        for (QProcess &writer : writers)
            writer.waitForFinished(1);
    }
    for (QProcess &writer : writers) {
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError());
    }
    // Proves at least one read was checked while the writers ran.
    QVERIFY(reads > 0);
    const QByteArray last = readFile(path);
    QVERIFY(last == contents[0] || last == contents[1]); // the last rename won
    QCOMPARE(folderEntries(dir.path()), QStringList{u"vdl.ini"_s});
}

// A disk that fills up during the save, in a child process: a private mount
// namespace with a small memory file system as the folder. Skipped where the
// system allows no user namespaces.
void TestIniFile::fullDiskFailsSaveAndKeepsOldFile()
{
    // Skipped when the unshare tool is not installed.
    if (QStandardPaths::findExecutable(u"unshare"_s).isEmpty())
        QSKIP("unshare is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The script mounts a 64 KiB tmpfs over the folder and writes the old file. A 60 KiB filler
    // leaves too little room for the helper's "limited" save. The script then prints the exit
    // status, removes the filler and shows the folder and the file. Exit code 90 marks a failed
    // mount.
    const QString script = uR"(
        mount -t tmpfs -o size=64k tmpfs "$1" || exit 90
        printf '[S]\nk=old\n' > "$1/vdl.ini"
        dd if=/dev/zero of="$1/fill" bs=1024 count=60 2>/dev/null
        "$2" "$1/vdl.ini" limited
        echo "status $?"
        rm "$1/fill"
        ls -A "$1"
        cat "$1/vdl.ini"
    )"_s;
    QProcess child;
    // After the script, "sh" becomes $0, the folder $1 and the helper path $2.
    child.start(u"unshare"_s, {u"--user"_s, u"--map-root-user"_s, u"--mount"_s, u"sh"_s, u"-c"_s,
                               script, u"sh"_s, dir.path(), QString::fromUtf8(INI_WRITER)});
    QVERIFY2(child.waitForFinished(20000), qPrintable(child.errorString()));
    if (child.exitCode() == 90 || child.readAllStandardError().contains("unshare"))
        QSKIP("no private mount namespace for a small file system here");
    const QByteArray out = child.readAllStandardOutput();
    // Status 3, only the value file in the folder, and its old content unchanged.
    QCOMPARE(out, "status 3\nvdl.ini\n[S]\nk=old\n"_ba);
}

// QTEST_GUILESS_MAIN provides main() without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"

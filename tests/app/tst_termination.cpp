// The program itself, run as a child process and ended from outside as a
// logout, a shutdown or a closed terminal ends it, and started again under
// other regional settings: the figures must be kept each time.

#include "Figures.h"
#include "ValueFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "FileBytes.h"

#include <csignal>

namespace {

// Figures a user could have typed, with decimals, a negative amount and an
// interval off the sample's.
const std::pair<const char *, double> typed[] = {
    {"edtVDPOriginalInterestRate", 6.875}, {"edtVDPSalesCommissionPercent", 5.5},
    {"edtVDPDesiredSalesPrice", 312345.67}, {"edtVDPOtherFees", -1234.56},
    {"edtSpread", 2500.25},                 {"edtVDPOriginalTerm", 240},
};

} // namespace

class TestTermination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void signalSavesAsTheCloseDoes_data();
    void signalSavesAsTheCloseDoes();
    void moreSignalsDuringTheSaveTearNothing();
    void aFailedSaveIsLoggedAndTheProgramEnds();
    void figuresSurviveAChangeOfSettings_data();
    void figuresSurviveAChangeOfSettings();

private:
    QString valueFile() const { return m_dir->filePath(QStringLiteral("Vendalo/vdl.ini")); }
    QByteArray readValueFile() const;
    // Starts the program under `locale`, waits for its window, sends it the
    // signals and waits for it to end. False when any step failed.
    bool runAndSignal(const QString &locale, std::initializer_list<int> signals_);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTermination::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Vendalo"))));
}

QByteArray TestTermination::readValueFile() const
{
    return readFile(valueFile());
}

bool TestTermination::runAndSignal(const QString &locale, std::initializer_list<int> signals_)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->path());
    env.insert(QStringLiteral("LANG"), locale + QStringLiteral(".UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), locale + QStringLiteral(".UTF-8"));
    env.insert(QStringLiteral("VDL_ANNOUNCE_FIRST_PAINT"), QStringLiteral("1"));
    env.remove(QStringLiteral("VDL_EXIT_AFTER_FIRST_PAINT"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VDL_PROGRAM), {});
    if (!program.waitForStarted(10000))
        return false;
    QByteArray out;
    while (!out.contains("painted\n")) {
        if (!program.waitForReadyRead(20000)) {
            qWarning("the window never came up");
            program.kill();
            program.waitForFinished();
            return false;
        }
        out += program.readAllStandardOutput();
    }
    for (int s : signals_)
        ::kill(pid_t(program.processId()), s);
    if (!program.waitForFinished(20000)) {
        qWarning("the program did not end");
        program.kill();
        program.waitForFinished();
        return false;
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        qWarning("ended by a signal or with exit code %d", program.exitCode());
        return false;
    }
    return true;
}

void TestTermination::signalSavesAsTheCloseDoes_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM, a logout or shutdown") << SIGTERM;
    QTest::newRow("SIGHUP, a closed terminal") << SIGHUP;
    QTest::newRow("SIGINT, Ctrl+C") << SIGINT;
}

void TestTermination::signalSavesAsTheCloseDoes()
{
    QFETCH(int, signalNumber);
    const QByteArray seed = "; my own line\n[GeneralValues]\nRun=1\n[InitialValues]\nSpread=2500\n";
    {
        QFile f(valueFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(seed);
    }
    QVERIFY(runAndSignal(QStringLiteral("en_US"), {signalNumber}));
    // The close saved every figure, kept the user's line and the stored interval.
    const QByteArray saved = readValueFile();
    QVERIFY2(saved.startsWith("; my own line\n[GeneralValues]\nRun=1\n"), saved.constData());
    for (const Figure &figure : figures::all()) {
        if (figure.key)
            QVERIFY2(saved.contains("\n" + QByteArray(figure.key) + "="), figure.key);
    }
    QVERIFY(saved.contains("\nSpread=2500\n"));
}

void TestTermination::moreSignalsDuringTheSaveTearNothing()
{
    // Signals one after the other while the first save runs: each is one
    // more request, none ends the program before the save is whole.
    for (int round = 0; round < 10; ++round) {
        QVERIFY(QFile::remove(valueFile()) || !QFile::exists(valueFile()));
        {
            QFile f(valueFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[GeneralValues]\nRun=1\n");
        }
        QVERIFY(runAndSignal(QStringLiteral("en_US"), {SIGTERM, SIGHUP, SIGINT, SIGTERM}));
        const StoredValues back = ValueFile(valueFile(), QLocale(QStringLiteral("en_US"))).load({});
        QCOMPARE(back.value(QStringLiteral("edtVDPDesiredSalesPrice")).toDouble(), 258000.0);
        QCOMPARE(back.value(QStringLiteral("edtSpread")).toDouble(), 4000.0);
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Vendalo"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("vdl.ini")});
    }
}

void TestTermination::aFailedSaveIsLoggedAndTheProgramEnds()
{
    // The place of the Vendalo folder is taken by a plain file: the save
    // fails, and the reason goes to the log at once. The program still ends:
    // a logout or shutdown never waits for a box nobody may see.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("Vendalo"))).removeRecursively());
    {
        QFile blocker(m_dir->filePath(QStringLiteral("Vendalo")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("VDL_ANNOUNCE_FIRST_PAINT"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vendalo.*=true"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VDL_PROGRAM), {});
    QVERIFY(program.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("painted\n")) {
        QVERIFY(program.waitForReadyRead(20000));
        out += program.readAllStandardOutput();
    }
    QByteArray log;
    program.setReadChannel(QProcess::StandardError);
    ::kill(pid_t(program.processId()), SIGTERM);
    while (!log.contains("vendalo.store: Unable to write to")) {
        QVERIFY2(program.waitForReadyRead(10000), log.constData());
        log += program.readAllStandardError();
    }
    QVERIFY2(log.contains(QFile::encodeName(m_dir->filePath(QStringLiteral("Vendalo/vdl.ini")))),
             log.constData());
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestTermination::figuresSurviveAChangeOfSettings_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Decimal comma to decimal point and back, Arabic and Persian digits and
    // separators, the Hebrew and Arabic minus signs with their direction marks.
    QTest::newRow("de_DE to en_US") << "de_DE" << "en_US";
    QTest::newRow("en_US to de_DE") << "en_US" << "de_DE";
    QTest::newRow("de_DE to he_IL") << "de_DE" << "he_IL";
    QTest::newRow("he_IL to de_DE") << "he_IL" << "de_DE";
    QTest::newRow("ar_EG to en_US") << "ar_EG" << "en_US";
    QTest::newRow("en_US to ar_EG") << "en_US" << "ar_EG";
    QTest::newRow("fa_IR to de_DE") << "fa_IR" << "de_DE";
    QTest::newRow("fr_FR to en_US") << "fr_FR" << "en_US";
    QTest::newRow("sv_SE to ar_EG") << "sv_SE" << "ar_EG";
    QTest::newRow("he_IL to fa_IR") << "he_IL" << "fa_IR";
    QTest::newRow("ar_EG to de_DE") << "ar_EG" << "de_DE";
}

void TestTermination::figuresSurviveAChangeOfSettings()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The figures as the program keeps them under the first settings...
    StoredValues values;
    values.insert(QLatin1StringView(stateHasRun), true);
    for (auto [name, value] : typed) {
        const Figure *figure = figures::find(QLatin1StringView(name));
        values.insert(QLatin1StringView(name),
                      figure->kind == FigureKind::Months ? QVariant(int(value)) : QVariant(value));
    }
    ValueFile(valueFile(), QLocale(before)).save(values);
    QVERIFY(runAndSignal(before, {SIGTERM}));
    const QByteArray first = readValueFile();
    // ...then a start and an end under the second: nothing read as unreadable,
    // nothing written over with a default.
    QVERIFY(runAndSignal(after, {SIGTERM}));
    const StoredValues back = ValueFile(valueFile(), QLocale(after)).load({});
    for (auto [name, value] : typed) {
        QVERIFY2(back.value(QLatin1StringView(name)).toDouble() == value,
                 qPrintable(QStringLiteral("%1: %2 after %3\n%4")
                                .arg(QLatin1StringView(name),
                                     back.value(QLatin1StringView(name)).toString(),
                                     QString::fromUtf8(first), QString::fromUtf8(readValueFile()))));
    }
}

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"

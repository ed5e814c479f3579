// What the program has loaded when its window is first painted, and what it
// is linked against. The libraries that only the help, the printing, the
// help's SQL store and the chart use are loaded when first needed, never to
// start; and no SVG picture is read before the first paint.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The libraries of `list` (paths or file names) whose file name starts with
// `stem`, e.g. "libQt6Help.so".
QStringList matching(const QStringList &list, const QString &stem)
{
    QStringList found;
    for (const QString &entry : list) {
        if (QFileInfo(entry).fileName().startsWith(stem))
            found.append(entry);
    }
    return found;
}

} // namespace

class TestStartupLibraries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void theProbeListsTheLoadedLibraries();
    void noSvgIsReadBeforeTheFirstPaint();
    void nothingLoadedOnFirstUseIsLinked_data();
    void nothingLoadedOnFirstUseIsLinked();
    void nothingLoadedOnFirstUseIsLoadedToStart_data();
    void nothingLoadedOnFirstUseIsLoadedToStart();

private:
    void lazyLibraries();

    QByteArray m_firstLine;
    QStringList m_loaded; // mapped at the first paint
    QStringList m_needed; // the program file's NEEDED entries
};

void TestStartupLibraries::initTestCase()
{
    const QString program = QStringLiteral(VDL_PROGRAM);
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));

    // A second run (no first-run help window), offscreen, stopped by the
    // first-paint probe with the list of what it had loaded.
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QVERIFY(QDir(config.path()).mkpath(QStringLiteral("Vendalo")));
    QFile values(config.filePath(QStringLiteral("Vendalo/vdl.ini")));
    QVERIFY(values.open(QIODevice::WriteOnly));
    values.write("[GeneralValues]\nRun=1\n");
    values.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("VDL_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("VDL_FIRST_PAINT_LIBRARIES"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(program, {});
    QVERIFY2(child.waitForFinished(60000), "the program did not end at its first paint");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    QVERIFY(!lines.isEmpty());
    m_firstLine = lines.takeFirst();
    for (const QByteArray &line : lines) {
        if (!line.isEmpty())
            m_loaded.append(QString::fromLocal8Bit(line));
    }

    QProcess readelf;
    QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    plain.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    readelf.setProcessEnvironment(plain);
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), program});
    QVERIFY2(readelf.waitForFinished(30000), "readelf (binutils) is needed");
    QCOMPARE(readelf.exitCode(), 0);
    // " 0x...01 (NEEDED)   Shared library: [libQt6Core.so.6]"
    static const QRegularExpression needed(QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[(.+)\])"));
    const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    for (const QRegularExpressionMatch &match : needed.globalMatch(dynamic))
        m_needed.append(match.captured(1));
}

void TestStartupLibraries::theProbeListsTheLoadedLibraries()
{
    // The timing line comes first, as the benchmarks read it.
    const QList<QByteArray> fields = m_firstLine.split(' ');
    QCOMPARE(fields.size(), 2);
    bool ok = false;
    fields[0].toLongLong(&ok);
    QVERIFY2(ok, m_firstLine.constData());

    // Then each library once, by the path it was loaded from.
    QVERIFY(m_loaded.size() > 10);
    QCOMPARE(QSet<QString>(m_loaded.cbegin(), m_loaded.cend()).size(), m_loaded.size());
    for (const QString &path : std::as_const(m_loaded)) {
        QVERIFY2(QFileInfo(path).isAbsolute() && QFileInfo::exists(path), qPrintable(path));
        QVERIFY2(QFileInfo(path).fileName().contains(QLatin1String(".so")), qPrintable(path));
    }
    // What every start needs is there: widgets, and the platform it runs on.
    QCOMPARE(matching(m_loaded, QStringLiteral("libQt6Widgets.so")).size(), 1);
    QCOMPARE(matching(m_loaded, QStringLiteral("libqoffscreen.so")).size(), 1);
    // And so is what the program file names, which the check of it below
    // relies on having read.
    QVERIFY(m_needed.contains(QStringLiteral("libQt6Widgets.so.6")));
}

void TestStartupLibraries::noSvgIsReadBeforeTheFirstPaint()
{
    // The window icon and the toolbar's pictures come pre-drawn; Qt's SVG
    // icon engine is loaded only to draw a picture at another size.
    const QStringList found = matching(m_loaded, QStringLiteral("libqsvgicon.so"));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String(", "))));
}

void TestStartupLibraries::lazyLibraries()
{
    QTest::addColumn<QString>("stem");
    QTest::newRow("Qt Help") << QStringLiteral("libQt6Help.so");
    QTest::newRow("Qt Sql") << QStringLiteral("libQt6Sql.so");
    QTest::newRow("Qt PrintSupport") << QStringLiteral("libQt6PrintSupport.so");
    QTest::newRow("Qt Charts") << QStringLiteral("libQt6Charts.so");
}

void TestStartupLibraries::nothingLoadedOnFirstUseIsLinked_data()
{
    lazyLibraries();
}

void TestStartupLibraries::nothingLoadedOnFirstUseIsLinked()
{
    QFETCH(QString, stem);
    QVERIFY(!m_needed.isEmpty());
    const QStringList found = matching(m_needed, stem);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String(", "))));
}

void TestStartupLibraries::nothingLoadedOnFirstUseIsLoadedToStart_data()
{
    lazyLibraries();
}

void TestStartupLibraries::nothingLoadedOnFirstUseIsLoadedToStart()
{
    QFETCH(QString, stem);
    QVERIFY(!m_loaded.isEmpty());
    const QStringList found = matching(m_loaded, stem);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String(", "))));
}

QTEST_GUILESS_MAIN(TestStartupLibraries)
#include "tst_startuplibraries.moc"

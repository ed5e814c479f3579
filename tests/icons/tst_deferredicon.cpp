#include "Artwork.h"
#include "DeferredIconEngine.h"
#include "Icons.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTest>

class TestDeferredIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingIsReadUntilTheIconIsDrawn();
    void drawsWhatTheIconOfThePictureDraws_data();
    void drawsWhatTheIconOfThePictureDraws();
    void aMissingPictureIsANullIcon();
    void theBuildsDrawingsShowWhatTheSvgShows_data();
    void theBuildsDrawingsShowWhatTheSvgShows();
};

namespace {

QImage pixels(const QPixmap &pixmap)
{
    // Both sides are premultiplied already; comparing them so leaves no
    // difference hidden in a conversion.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// `icon` painted into the middle of an image twice its size, on a screen of
// `scale`, as a menu or a button paints it.
QImage painted(const QIcon &icon, int size, qreal scale, QIcon::Mode mode)
{
    QImage image(QSize(2 * size, 2 * size) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    icon.paint(&painter, QRect(size / 2, size / 2, size, size), Qt::AlignCenter, mode);
    return image;
}

} // namespace

void TestDeferredIcon::nothingIsReadUntilTheIconIsDrawn()
{
    auto *engine = new DeferredIconEngine(QString::fromLatin1(icons::printPreview));
    const QIcon icon(engine);
    // What menus and buttons ask when they are made.
    QVERIFY(!icon.isNull());
    const QIcon copy = icon;
    QVERIFY(!copy.isNull());
    QVERIFY(!engine->isLoaded());

    // At a size the build did not draw it at, the picture itself is read.
    QVERIFY(!icon.pixmap(QSize(24, 24)).isNull());
    QVERIFY(engine->isLoaded());
}

void TestDeferredIcon::drawsWhatTheIconOfThePictureDraws_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QIcon::Mode>("mode");

    const QString toolbar = QString::fromLatin1(icons::printPreview);
    const QString program = QString::fromLatin1(art::programIcon);
    QTest::newRow("toolbar picture") << toolbar << QSize(16, 16) << 1.0 << QIcon::Normal;
    QTest::newRow("disabled") << toolbar << QSize(16, 16) << 1.0 << QIcon::Disabled;
    QTest::newRow("screen at twice the scale") << toolbar << QSize(16, 16) << 2.0 << QIcon::Normal;
    QTest::newRow("screen at 1.5") << toolbar << QSize(16, 16) << 1.5 << QIcon::Normal;
    QTest::newRow("program icon, large") << program << QSize(48, 48) << 1.0 << QIcon::Normal;
    QTest::newRow("program icon, large, scaled")
        << program << QSize(32, 32) << 2.0 << QIcon::Active;
}

void TestDeferredIcon::drawsWhatTheIconOfThePictureDraws()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(QIcon::Mode, mode);

    const QIcon direct(path);
    const QIcon deferred = art::icon(path.toLatin1().constData());
    const QPixmap expected = direct.pixmap(size, ratio, mode);
    const QPixmap shown = deferred.pixmap(size, ratio, mode);
    QVERIFY(!expected.isNull());
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32),
             expected.toImage().convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(deferred.actualSize(size, mode), direct.actualSize(size, mode));

    // Painted into a rectangle, as a menu does.
    QImage viaPaint(size * 2, QImage::Format_ARGB32);
    QImage directPaint(size * 2, QImage::Format_ARGB32);
    for (auto [image, icon] : {std::pair{&viaPaint, &deferred}, std::pair{&directPaint, &direct}}) {
        image->fill(Qt::white);
        QPainter painter(image);
        icon->paint(&painter, QRect(QPoint(size.width() / 2, size.height() / 2), size),
                    Qt::AlignCenter, mode);
    }
    QCOMPARE(viaPaint, directPaint);
}

void TestDeferredIcon::aMissingPictureIsANullIcon()
{
    const QIcon icon = art::icon(":/icons/no-such-picture.svg");
    QVERIFY(icon.isNull());
    QVERIFY(icon.pixmap(QSize(16, 16)).isNull());
}

void TestDeferredIcon::theBuildsDrawingsShowWhatTheSvgShows_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QIcon::Mode>("mode");

    // Every menu and toolbar picture at 16 pixels, on screens of scale 1 and 2.
    for (const char *path : icons::all) {
        for (double scale : {1.0, 2.0}) {
            QTest::addRow("%s at %gx", path, scale)
                << QString::fromLatin1(path) << 16 << scale << QIcon::Normal;
        }
    }
    // The window icon at the sizes the desktop asks for.
    const QString program = QString::fromLatin1(art::programIcon);
    for (int size : {16, 32, 64, 128}) {
        for (double scale : {1.0, 2.0})
            QTest::addRow("program icon, %d at %gx", size, scale)
                << program << size << scale << QIcon::Normal;
    }
    // The other modes are made by the style from the same pixels.
    const QString toolbar = QString::fromLatin1(icons::printPreview);
    QTest::newRow("disabled at 1x") << toolbar << 16 << 1.0 << QIcon::Disabled;
    QTest::newRow("disabled at 2x") << toolbar << 16 << 2.0 << QIcon::Disabled;
    QTest::newRow("selected") << toolbar << 16 << 1.0 << QIcon::Selected;
    QTest::newRow("active") << program << 32 << 1.0 << QIcon::Active;
}

void TestDeferredIcon::theBuildsDrawingsShowWhatTheSvgShows()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    QFETCH(double, scale);
    QFETCH(QIcon::Mode, mode);

    const int devicePixels = qRound(size * scale);
    QVERIFY2(QFile::exists(DeferredIconEngine::drawnPath(path, devicePixels)),
             qPrintable(DeferredIconEngine::drawnPath(path, devicePixels)));

    auto *engine = new DeferredIconEngine(path);
    const QIcon icon(engine);
    const QSize square(size, size);
    const QPixmap shown = icon.pixmap(square, scale, mode);
    const QImage shownPainted = painted(icon, size, scale, mode);
    const QSize measured = icon.actualSize(square, mode);
    const QList<QSize> sizes = icon.availableSizes(mode);
    // None of it read the SVG.
    QVERIFY(!engine->isLoaded());

    // The same asked of Qt's SVG icon engine.
    const QIcon svg(path);
    const QPixmap expected = svg.pixmap(square, scale, mode);
    QCOMPARE(expected.size(), square * scale);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(pixels(shown), pixels(expected));
    QCOMPARE(shownPainted, painted(svg, size, scale, mode));
    QCOMPARE(measured, svg.actualSize(square, mode));
    QCOMPARE(sizes, svg.availableSizes(mode));

    // A mode that changes the picture did change it, so the comparison above
    // is one of the style's work too.
    if (mode == QIcon::Disabled || mode == QIcon::Selected)
        QVERIFY(pixels(shown) != pixels(icon.pixmap(square, scale, QIcon::Normal)));
}

QTEST_MAIN(TestDeferredIcon)
#include "tst_deferredicon.moc"

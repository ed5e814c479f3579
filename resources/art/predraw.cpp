// Build-time tool: draws SVG pictures at fixed sizes, the way Qt's SVG icon
// engine draws them at run time (a transparent premultiplied image of the
// requested size, and QSvgRenderer painting the whole picture into it), so
// that a pre-drawn picture shows exactly the pixels the SVG would have given.
//
//   predraw <output folder> <size>[,<size>...] <picture.svg>...
//
// writes <output folder>/<name>-<size>.rgba for every picture and size: the
// pixels, <size> by <size>, as premultiplied R, G, B, A bytes, row by row.
// The program shows them without decoding anything (a PNG file would cost
// the start more to decode than the rest of showing the picture), and they
// are the drawn pixels themselves, not a conversion of them.
// Fails when a picture cannot be read or is not square.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

void fail(const QString &message)
{
    std::fprintf(stderr, "predraw: %s\n", qPrintable(message));
    std::exit(1);
}

QImage draw(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // No screen is needed, and none may be at hand where the program is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        fail(QStringLiteral("usage: predraw <output folder> <size>[,<size>...] <picture.svg>..."));

    const QDir folder(args[1]);
    if (!QDir().mkpath(folder.path()))
        fail(QStringLiteral("cannot make %1").arg(folder.path()));
    QList<int> sizes;
    for (const QString &text : args[2].split(QLatin1Char(','))) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!ok || size < 1 || size > 1024)
            fail(QStringLiteral("not a size: %1").arg(text));
        sizes.append(size);
    }

    for (const QString &path : args.mid(3)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            fail(QStringLiteral("cannot read %1").arg(path));
        // Qt's engine fits the picture's own shape into the size asked for;
        // only a square one fills it.
        const QSize shape = renderer.defaultSize();
        if (shape.isEmpty() || shape.width() != shape.height())
            fail(QStringLiteral("%1 is not square").arg(path));
        for (int size : sizes) {
            // Byte by byte the same on every machine, whatever its byte order.
            const QImage image =
                draw(renderer, size).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
            const QString out = folder.filePath(
                QStringLiteral("%1-%2.rgba").arg(QFileInfo(path).completeBaseName()).arg(size));
            QSaveFile file(out);
            if (!file.open(QIODevice::WriteOnly))
                fail(QStringLiteral("cannot write %1").arg(out));
            for (int y = 0; y < size; ++y)
                file.write(reinterpret_cast<const char *>(image.constScanLine(y)), qint64(size) * 4);
            if (!file.commit())
                fail(QStringLiteral("cannot write %1: %2").arg(out, file.errorString()));
        }
    }
    return 0;
}

// Build-time tool: draws SVG pictures at fixed sizes into PNG files, the way
// Qt's SVG icon engine draws them at run time (a transparent premultiplied
// image of the requested size, or of the picture's shape fitted into it, and
// QSvgRenderer painting the whole picture into it), so that a pre-drawn
// picture shows exactly the pixels the SVG would have given.
//
//   predraw <output folder> <size>[,<size>...] <picture.svg>...
//
// writes <output folder>/<name>-<size>.png for every picture and size.
// Fails when a picture cannot be read, or when a PNG file would not give the
// drawn pixels back.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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
    QSize shape = renderer.defaultSize();
    if (!shape.isNull())
        shape.scale(QSize(size, size), Qt::KeepAspectRatio);
    QImage image(shape, QImage::Format_ARGB32_Premultiplied);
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
        for (int size : sizes) {
            const QImage image = draw(renderer, size);
            const QString out = folder.filePath(
                QStringLiteral("%1-%2.png").arg(QFileInfo(path).completeBaseName()).arg(size));
            if (image.isNull() || !image.save(out, "PNG"))
                fail(QStringLiteral("cannot write %1").arg(out));
            // PNG keeps colours unpremultiplied; reading them back must give
            // the very pixels drawn, or the pre-drawn picture would differ.
            if (QImage(out).convertToFormat(image.format()) != image)
                fail(QStringLiteral("%1 does not read back as drawn").arg(out));
        }
    }
    return 0;
}

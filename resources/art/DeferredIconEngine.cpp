#include "DeferredIconEngine.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>

#include <cmath>

namespace {

bool isWhole(qreal scale)
{
    return scale >= 1 && scale == std::floor(scale);
}

} // namespace

DeferredIconEngine::DeferredIconEngine(QString path)
    : m_path(std::move(path))
{
}

QString DeferredIconEngine::drawnPath(const QString &path, int devicePixels)
{
    // ":/icons/about.svg" -> ":/drawn/icons/about-16.rgba"
    if (!path.startsWith(QLatin1String(":/")))
        return {};
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QStringView stem = QStringView(path).mid(1, dot > slash ? dot - 1 : -1);
    return QLatin1String(":/drawn") + stem.toString() + QLatin1Char('-') +
           QString::number(devicePixels) + QLatin1String(".rgba");
}

QPixmap DeferredIconEngine::drawn(const QSize &size, QIcon::Mode mode, QIcon::State state) const
{
    if (size.width() != size.height() || size.width() < 1)
        return {};
    const QString path = drawnPath(m_path, size.width());
    if (path.isEmpty())
        return {};
    QPixmap normal;
    if (!QPixmapCache::find(path, &normal)) {
        const QResource resource(path);
        if (!resource.isValid())
            return {};
        // The picture's premultiplied R, G, B, A bytes, row by row.
        const QByteArray bytes = resource.uncompressedData();
        const int side = size.width();
        if (bytes.size() != qsizetype(side) * side * 4)
            return {};
        const QImage image(reinterpret_cast<const uchar *>(bytes.constData()), side, side,
                           side * 4, QImage::Format_RGBA8888_Premultiplied);
        // A copy of its own, in the form Qt draws an SVG into.
        normal = QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QPixmapCache::insert(path, normal);
    }
    if (mode == QIcon::Normal)
        return normal;
    // The other modes are made from the normal picture as Qt makes them for
    // an SVG drawn without them: by the style (greyed when disabled, ...).
    return QIcon(normal).pixmap(normal.size(), 1.0, mode, state);
}

const QIcon &DeferredIconEngine::loaded()
{
    if (m_icon.isNull())
        m_icon = QIcon(m_path);
    return m_icon;
}

void DeferredIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                               QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    if (isWhole(scale)) {
        const QPixmap picture = drawn(rect.size() * scale, mode, state);
        if (!picture.isNull()) {
            painter->drawPixmap(rect, picture);
            return;
        }
    }
    loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const QPixmap picture = drawn(size, mode, state);
    if (!picture.isNull())
        return picture.size();
    return loaded().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // QIcon asks here for screens of device pixel ratio 1 only.
    QPixmap picture = drawn(size, mode, state);
    if (!picture.isNull())
        return picture;
    return loaded().pixmap(size, 1.0, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                         qreal scale)
{
    if (isWhole(scale)) {
        QPixmap picture = drawn(size, mode, state);
        if (!picture.isNull())
            return picture;
    }
    // `size` is in device pixels; QIcon::pixmap() takes device-independent ones.
    return loaded().pixmap(size / scale, scale, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    // A drawing has every size: Qt's SVG icon engine names none, and the
    // desktop then asks for a window's icon at 16, 32, 64 and 128 pixels.
    if (m_path.endsWith(QLatin1String(".svg")))
        return {};
    return loaded().availableSizes(mode, state);
}

bool DeferredIconEngine::isNull()
{
    // Asked before anything is drawn (whether a menu leaves room for
    // pictures, for one): a picture that exists counts, unread.
    return m_icon.isNull() ? !QFile::exists(m_path) : false;
}

QString DeferredIconEngine::key() const
{
    return QStringLiteral("DeferredIconEngine");
}

QIconEngine *DeferredIconEngine::clone() const
{
    return new DeferredIconEngine(*this);
}

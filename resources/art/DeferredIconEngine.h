#pragma once

#include <QIcon>
#include <QIconEngine>

// An icon whose picture file is read only when the icon is first drawn or
// measured. Reading an SVG picture means parsing it, which the menus' many
// pictures would otherwise all pay for at start-up though none is seen
// until a menu opens. From its first use on it behaves as QIcon(path).
//
// Where the build drew the picture beforehand (":/icons/x.svg" drawn at N
// device pixels as ":/drawn/icons/x-N.rgba"), the icon shows that drawing
// for a request of N pixels on a screen of whole-number scale, and the SVG
// is not read at all. The drawings are Qt's own renderings of the SVG, so
// the pixels are the same either way.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(QString path);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine *clone() const override;

    // Whether the picture file has been read (by this engine or a clone made
    // after the reading).
    bool isLoaded() const { return !m_icon.isNull(); }

    // Where the build puts the drawing of `path` at `devicePixels`.
    static QString drawnPath(const QString &path, int devicePixels);

private:
    const QIcon &loaded();
    // The drawing made by the build for `size` device pixels, in `mode`, or
    // a null pixmap where there is none.
    QPixmap drawn(const QSize &size, QIcon::Mode mode, QIcon::State state) const;

    QString m_path;
    QIcon m_icon;
};

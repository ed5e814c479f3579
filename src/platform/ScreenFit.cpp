#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

ScreenAreaFn &screenAreaProvider()
{
    static ScreenAreaFn fn;
    return fn;
}

// The side borders a window manager draws, where the window has not been
// shown yet and its real frame is unknown.
constexpr int assumedBorder = 4;

// Along one axis, where a window of `length` at `start` goes in the area:
// moved as little as needed, and to the area's start where it is longer.
int placeAlong(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return qBound(areaStart, start, areaStart + areaLength - length);
}

} // namespace

QRect availableScreenArea(const QWidget *window)
{
    if (screenAreaProvider())
        return screenAreaProvider()(window);
    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void setScreenAreaProvider(ScreenAreaFn provider)
{
    screenAreaProvider() = std::move(provider);
}

QMargins windowFrameMargins(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (handle && handle->isVisible())
        return handle->frameMargins();
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(assumedBorder, titleBar + assumedBorder, assumedBorder, assumedBorder);
}

void fitToScreen(QWidget *window)
{
    const QRect area = availableScreenArea(window);
    if (area.isEmpty())
        return;
    const QMargins frame = windowFrameMargins(window);
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);

    if (!window->testAttribute(Qt::WA_Moved) && !window->isVisible())
        return;
    // A top-level window's position is that of its frame.
    const QRect outer(window->pos(), size.grownBy(frame));
    const QPoint place(placeAlong(outer.left(), outer.width(), area.left(), area.width()),
                       placeAlong(outer.top(), outer.height(), area.top(), area.height()));
    if (place != window->pos())
        window->move(place);
}

void tieToOwner(QWidget *dialog, QWidget *owner)
{
    if (!dialog || !owner || !owner->window()->windowHandle())
        return;
    dialog->winId(); // makes the dialog's window, which the tie is set on
    dialog->windowHandle()->setTransientParent(owner->window()->windowHandle());
}

} // namespace platform

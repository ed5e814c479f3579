#pragma once

#include <QEnterEvent>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// What a test asks of the window system, in ways that hold on every platform
// the tests run on: offscreen, X11 and Wayland.

// Waits until `window` is the active window, after asking for it. Under X11
// and offscreen a program activates its own windows; under Wayland only the
// compositor does (a newly shown window, or the one left when a dialog over
// it closes), and QTest::qWaitForWindowActive() refuses to wait there. Here
// the wait is for the activation the compositor sends, until the application
// has taken it in: QWidget::isActiveWindow() already follows the
// compositor's word while the application still has no focus window, and
// keys sent then reach no shortcut.
inline bool waitForActiveWindow(QWidget *window, int timeout = 5000)
{
    window->activateWindow();
    if (QGuiApplication::platformName() != QLatin1StringView("wayland"))
        return QTest::qWaitForWindowActive(window, timeout);
    return QTest::qWaitFor(
        [window] {
            return window->isActiveWindow() &&
                   QGuiApplication::focusWindow() == window->window()->windowHandle();
        },
        timeout);
}

// Moves the pointer to `pos` over `widget`, as the window system reports a
// pointer motion to the widget's window. QTest::mouseMove(QWidget *) moves
// the pointer itself (QCursor::setPos), which Wayland allows no program.
inline void movePointer(QWidget *widget, QPoint pos)
{
    QWidget *top = widget->window();
    const QPoint inWindow = widget->mapTo(top, pos);
    if (!top->underMouse()) {
        // The pointer comes into the window first, as on a desktop.
        QEnterEvent enter(inWindow, inWindow, top->mapToGlobal(inWindow));
        QCoreApplication::sendEvent(top->windowHandle(), &enter);
    }
    QTest::mouseMove(top->windowHandle(), inWindow);
}

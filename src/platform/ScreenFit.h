#pragma once

#include <QMargins>
#include <QRect>

#include <functional>

class QWidget;

// Keeping windows on small screens. A window larger than the screen it opens
// on, or placed partly off it, hides its title bar or its lower part where
// the user cannot reach them; these make it fit.
namespace platform {

// Where windows may lie on the screen `window` is on (or will open on): the
// screen less the desktop's panels and docks.
using ScreenAreaFn = std::function<QRect(const QWidget *window)>;
QRect availableScreenArea(const QWidget *window);
void setScreenAreaProvider(ScreenAreaFn provider); // empty restores the real screens

// What the window manager adds around a top-level window: its real frame once
// the window has been shown, until then what a title bar and border usually
// take.
QMargins windowFrameMargins(const QWidget *window);

// Makes `window` no larger than the available area of its screen, frame
// included, as far as its minimum size allows. A window that has a place of
// its own (moved there, or shown) is moved as little as needed to lie inside
// the area; where it is larger than the area, its top-left corner goes to the
// area's, so that the title bar and the menus stay on screen. A window
// without a place is left for the window manager to place.
void fitToScreen(QWidget *window);

// Ties the top-level `dialog` to the window of `owner` for the window
// system: a compositor that places windows itself (Wayland) then keeps the
// dialog over that window. The dialog keeps no Qt parent.
void tieToOwner(QWidget *dialog, QWidget *owner);

} // namespace platform

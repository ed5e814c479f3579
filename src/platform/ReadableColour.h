#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

// The program's own colours (the red amounts, the computed fields, the links)
// kept readable under whatever palette the desktop hands the program: light,
// dark or high contrast. Readable means the contrast figure of the Web Content
// Accessibility Guidelines, at least 4.5:1 against the background.
namespace readable {

inline constexpr double normalText = 4.5;

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
inline double luminance(const QColor &colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

inline double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `wanted` where it can be read on `background`; else the nearest colour of
// its hue that can: mixed with black on a light background, with white on a
// dark one, only as far as it must be.
inline QColor on(const QColor &wanted, const QColor &background, double ratio = normalText)
{
    if (contrast(wanted, background) >= ratio)
        return wanted;
    const bool darkBackground = background.lightness() < 128;
    const QColor towards = darkBackground ? QColor(Qt::white) : QColor(Qt::black);
    const QColor from = wanted.toRgb();
    constexpr int steps = 64;
    for (int step = 1; step <= steps; ++step) {
        const double t = double(step) / steps;
        const QColor mixed = QColor::fromRgbF(
            float(from.redF() + (towards.redF() - from.redF()) * t),
            float(from.greenF() + (towards.greenF() - from.greenF()) * t),
            float(from.blueF() + (towards.blueF() - from.blueF()) * t));
        if (contrast(mixed, background) >= ratio)
            return mixed;
    }
    return towards;
}

// Of `preferred`, white and black, the first that can be read on `background`.
inline QColor textOn(const QColor &background, const QColor &preferred)
{
    for (const QColor &c : {preferred, QColor(Qt::white), QColor(Qt::black)}) {
        if (contrast(c, background) >= normalText)
            return c;
    }
    return contrast(Qt::white, background) > contrast(Qt::black, background) ? Qt::white
                                                                              : Qt::black;
}

// The colour a widget that fills no background of its own stands on: that
// of the nearest widget behind it that fills its background, or its window.
inline QColor backgroundBehind(const QWidget *widget, QPalette::ColorGroup group)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(group, w->backgroundRole());
    }
    return widget->palette().color(group, QPalette::Window);
}

// Gives `widget` the colour `wanted` for `role`, made readable on what it
// stands on, in every colour group. Call it again on a palette change: the
// palette it sets reports a change too, which then finds nothing to change.
inline void keepColour(QWidget *widget, QPalette::ColorRole role, const QColor &wanted)
{
    QPalette p = widget->palette();
    bool changed = false;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor colour = on(wanted, backgroundBehind(widget, group));
        if (p.color(group, role) != colour) {
            p.setColor(group, role, colour);
            changed = true;
        }
    }
    if (changed)
        widget->setPalette(p);
}

} // namespace readable

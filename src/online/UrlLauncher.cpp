/*
 * A clickable link label. A left click, or a call to click(), hands the stored address to the
 * desktop through platform::openUrl, cut to maxAddressLength UTF-16 units, and beeps when that
 * fails. The colour is set at construction and set again on palette or parent changes.
 */
#include "UrlLauncher.h"

#include "Platform.h"
#include "ReadableColour.h"

#include <QEvent>
#include <QMouseEvent>

UrlLauncher::UrlLauncher(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    readable::keepColour(this, QPalette::WindowText, Qt::blue);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void UrlLauncher::click()
{
    // For example, an address whose 1023rd unit starts a surrogate pair is cut to 1022 units.
    QString handed = m_address.left(maxAddressLength);
    // Never hand over half of a character that needs two UTF-16 units.
    if (handed.size() < m_address.size() && !handed.isEmpty() && handed.back().isHighSurrogate())
        handed.chop(1);
    if (!platform::openUrl(handed))
        platform::beep();
}

void UrlLauncher::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // Blue, or the blue that can be read on a dark window.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
        event->type() == QEvent::ParentChange)
        readable::keepColour(this, QPalette::WindowText, Qt::blue);
}

void UrlLauncher::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void UrlLauncher::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press on the label and a left release still inside it. Releasing
    // elsewhere cancels it.
    const bool clicked = m_pressed && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (clicked)
        click();
}

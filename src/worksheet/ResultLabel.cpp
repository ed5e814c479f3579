#include "ResultLabel.h"

#include "ReadableColour.h"
#include "ResultLabelAccessible.h"

#include <QEvent>

ResultLabel::ResultLabel(const QString &text, QLabel *caption, QWidget *parent)
    : QLabel(text, parent)
    , m_caption(caption)
{
    ResultLabelAccessible::installFactory();
    // The text may come from the value file: it is shown as it stands, never
    // as rich text that could load a picture or a file.
    setTextFormat(Qt::PlainText);
    caption->setBuddy(this); // the caption labels it, for assistive tools too
    applyColour();
}

void ResultLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ParentChange:
        applyColour();
        break;
    default:
        break;
    }
}

void ResultLabel::applyColour()
{
    readable::keepColour(this, QPalette::WindowText, Qt::red);
}

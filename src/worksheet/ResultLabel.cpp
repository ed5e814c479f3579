#include "ResultLabel.h"

#include "ResultLabelAccessible.h"

ResultLabel::ResultLabel(const QString &text, QLabel *caption, QWidget *parent)
    : QLabel(text, parent)
    , m_caption(caption)
{
    ResultLabelAccessible::installFactory();
    // The text may come from the value file: it is shown as it stands, never
    // as rich text that could load a picture or a file.
    setTextFormat(Qt::PlainText);
    caption->setBuddy(this); // the caption labels it, for assistive tools too
}

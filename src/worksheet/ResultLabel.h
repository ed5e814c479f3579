#pragma once

#include <QLabel>
#include <QPointer>

// A result label of the worksheet: an amount the program writes, in red,
// standing to the right of its caption. A screen reader reads the two
// together, so the amount is never heard without what it is.
//
// The red is kept readable on what the label stands on under any palette: a
// darker red on a light window, a lighter one on a dark window. It follows
// the palette when the desktop's theme changes while the program runs.
class ResultLabel : public QLabel
{
    Q_OBJECT

public:
    ResultLabel(const QString &text, QLabel *caption, QWidget *parent = nullptr);

    QLabel *caption() const { return m_caption; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColour();

    QPointer<QLabel> m_caption;
};

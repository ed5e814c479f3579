#pragma once

#include <QWidget>

// A widget that counts how often it is painted. Filling its own background
// (the default) means repainting it never makes Qt repaint its parent
// underneath.
class PaintCounter : public QWidget
{
public:
    explicit PaintCounter(QWidget *parent = nullptr, bool fillsBackground = true)
        : QWidget(parent)
    {
        setAutoFillBackground(fillsBackground);
    }

    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file dialog of the chart's Save Picture command. It can be replaced, so
// that tests answer it without a modal window.
namespace chartdialogs {

// The name to save the chart's picture under; its ending (.png, .svg, .pdf)
// chooses the format. Empty when cancelled.
using FileNameFn = std::function<QString(QWidget *parent)>;
QString pictureFileName(QWidget *parent);
void setPictureFileNameHandler(FileNameFn handler); // empty restores the file dialog

} // namespace chartdialogs

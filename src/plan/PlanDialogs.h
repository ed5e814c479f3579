#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file dialogs of the Plan menu's commands. Each can be replaced, so
// that tests answer them without a modal event loop.
namespace plandialogs {

// The name of a CSV file to write the worksheet's table to: a save dialog
// that adds ".csv" and asks before an existing file is replaced. Empty when
// cancelled.
using FileNameFn = std::function<QString(QWidget *parent)>;
QString csvFileName(QWidget *parent);
void setCsvFileNameHandler(FileNameFn handler); // empty restores the file dialog

} // namespace plandialogs

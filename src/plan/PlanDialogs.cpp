#include "PlanDialogs.h"

#include <QFileDialog>

namespace plandialogs {
namespace {

FileNameFn &csvFileNameHandler()
{
    static FileNameFn fn;
    return fn;
}

} // namespace

QString csvFileName(QWidget *parent)
{
    if (csvFileNameHandler())
        return csvFileNameHandler()(parent);
    // The dialog adds the suffix itself, so that it also asks before a file
    // of that full name is replaced.
    QFileDialog dialog(parent, QStringLiteral("Export Table as CSV"), QString(),
                       QStringLiteral("CSV files (*.csv)"));
    dialog.setObjectName(QStringLiteral("dlgExportCsv"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("Net proceeds.csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void setCsvFileNameHandler(FileNameFn handler)
{
    csvFileNameHandler() = std::move(handler);
}

} // namespace plandialogs

#include "PlanDialogs.h"

#include "Platform.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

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
    // The user's documents, not wherever the program was started from.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.setDirectory(QDir(documents).exists() ? documents : QDir::homePath());
    dialog.selectFile(QStringLiteral("Net proceeds.csv"));
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    platform::returnKeyboard(parent);
    return chosen ? dialog.selectedFiles().constFirst() : QString();
}

void setCsvFileNameHandler(FileNameFn handler)
{
    csvFileNameHandler() = std::move(handler);
}

} // namespace plandialogs

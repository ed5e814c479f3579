#include "ChartDialogs.h"

#include <QFileDialog>

namespace chartdialogs {
namespace {

FileNameFn &pictureFileNameHandler()
{
    static FileNameFn fn;
    return fn;
}

} // namespace

QString pictureFileName(QWidget *parent)
{
    if (pictureFileNameHandler())
        return pictureFileNameHandler()(parent);
    const QStringList filters = {QStringLiteral("PNG picture (*.png)"),
                                 QStringLiteral("SVG drawing (*.svg)"),
                                 QStringLiteral("PDF document (*.pdf)")};
    static const char *const suffixes[] = {"png", "svg", "pdf"};
    QFileDialog dialog(parent, QStringLiteral("Save Picture"));
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the ending of the chosen kind to a name typed without
    // one, so that it also asks before a file of that full name is replaced.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, filters](const QString &filter) {
                         const qsizetype i = filters.indexOf(filter);
                         if (i >= 0)
                             dialog.setDefaultSuffix(QLatin1StringView(suffixes[i]));
                     });
    dialog.selectFile(QStringLiteral("Net Proceeds by Month"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void setPictureFileNameHandler(FileNameFn handler)
{
    pictureFileNameHandler() = std::move(handler);
}

} // namespace chartdialogs

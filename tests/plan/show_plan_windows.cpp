// Shows the Plan windows with the worked example, for looking at them on a
// real display: show_plan_windows [target|chart|both] [locale].
// Not a test; built on request (cmake --build <dir> --target show_plan_windows).
#include "NetProceedsChart.h"
#include "TfrmTargetPrice.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "PlanExample.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString which = args.value(1, QStringLiteral("both"));
    QLocale::setDefault(QLocale(args.value(2, QStringLiteral("en_US"))));

    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Vendalo"));
    owner.resize(790, 579);
    owner.show();
    NetProceedsChart chart(&owner);
    // Printing as the program's shell does it: its printer, its dialog, and
    // the chart painting itself on the page.
    QPrinter printer;
    chart.setPrintCallback([&printer](QWidget *parent, const ChartWindowInterface::PaintFn &paint) {
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        QPainter painter(&printer);
        paint(painter, QRectF(QPointF(0, 0),
                              printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    });
    if (which != QLatin1StringView("target")) {
        chart.follow(worksheetGrid(workedExampleInputs()), QLocale());
        chart.open();
        if (QWidget *w = chart.window()->widget())
            w->move(40, 20);
    }
    if (which != QLatin1StringView("chart")) {
        QTimer::singleShot(300, [] {
            TfrmTargetPrice::openModal(nullptr, workedExampleInputs(), 20000, 3,
                                       [](QWidget *dialog) { dialog->move(120, 80); });
        });
    }
    return app.exec();
}

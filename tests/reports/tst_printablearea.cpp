// Where a sheet laid out to the paper's edge goes on a printer that cannot
// print all of its paper. The real printers are in tst_printqueues; here the
// placement itself, for printable areas no test queue has.

#include "ReportPainter.h"
#include "ReportTemplate.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

class TestPrintableArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetIsShrunkIntoThePrintableArea_data();
    void sheetIsShrunkIntoThePrintableArea();
    void fileOutputHasNoBorder();
};

void TestPrintableArea::sheetIsShrunkIntoThePrintableArea_data()
{
    // Points; the sheet is always US Letter, 612 by 792.
    QTest::addColumn<QRectF>("printable");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("moved"); // false: drawn exactly as laid out

    QTest::newRow("Letter, to the edge") << QRectF(0, 0, 612, 792) << 1.0 << false;
    QTest::newRow("Letter, quarter inch all round")
        << QRectF(18, 18, 576, 756) << 576.0 / 612 << true;
    QTest::newRow("Letter, a wide bottom border only")
        << QRectF(0, 0, 612, 756) << 756.0 / 792 << true;
    QTest::newRow("Letter, uneven borders") << QRectF(12, 10, 588, 770) << 588.0 / 612 << true;
    QTest::newRow("A4, to the edge") << QRectF(0, 0, 595.3, 841.9) << 595.3 / 612 << true;
    QTest::newRow("Legal, to the edge") << QRectF(0, 0, 612, 1008) << 1.0 << false;
    QTest::newRow("Legal, quarter inch all round")
        << QRectF(18, 18, 576, 972) << 576.0 / 612 << true;
    // Room enough, but not from the paper's corner: moved, not shrunk.
    QTest::newRow("Tabloid, quarter inch all round")
        << QRectF(18, 18, 756, 1188) << 1.0 << true;
}

void TestPrintableArea::sheetIsShrunkIntoThePrintableArea()
{
    QFETCH(QRectF, printable);
    QFETCH(double, scale);
    QFETCH(bool, moved);
    const QSizeF sheet(612, 792);
    const QTransform t = report::fitIntoPrintableArea(sheet, printable);
    const QRectF placed = t.mapRect(QRectF(QPointF(0, 0), sheet));

    // Never cut: all of the sheet lies in the printable area.
    QVERIFY2(printable.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(placed),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height())));
    // Uniformly, never stretched, as large as it fits and never enlarged.
    QVERIFY(qFuzzyCompare(t.m11(), t.m22()));
    QVERIFY(qAbs(t.m12()) < 1e-12 && qAbs(t.m21()) < 1e-12);
    QVERIFY2(qAbs(t.m11() - scale) < 1e-9, qPrintable(QString::number(t.m11(), 'g', 12)));
    if (!moved) {
        // Where it fits, it stays where it was laid out: same positions.
        QVERIFY(t.isIdentity());
    } else {
        // Centred in what the printer can print.
        QVERIFY(qAbs(placed.center().x() - printable.center().x()) < 1e-9);
        QVERIFY(qAbs(placed.center().y() - printable.center().y()) < 1e-9);
    }
}

void TestPrintableArea::fileOutputHasNoBorder()
{
    // A printer told to print to a file keeps the whole sheet, whatever
    // margins it was set to.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    QPageLayout layout = report::letterLayout();
    layout.setMode(QPageLayout::StandardMode);
    layout.setMinimumMargins(QMarginsF(18, 18, 18, 18));
    printer.setPageLayout(layout);
    const QRectF area = report::printableArea(printer);
    const double dots = printer.resolution() / 72.0;
    QCOMPARE(area, QRectF(0, 0, 612 * dots, 792 * dots));
    QVERIFY(report::fitIntoPrintableArea(QSizeF(612, 792) * dots, area).isIdentity());
}

QTEST_MAIN(TestPrintableArea)
#include "tst_printablearea.moc"

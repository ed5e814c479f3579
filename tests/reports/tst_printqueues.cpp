// Printing through real CUPS printer queues, as a user prints: a QPrinter set
// to the queue the print dialog offers, the program's own print path, and the
// PDF file the queue's printer (cups-pdf) makes of the job, read back with
// poppler's tools.
//
// scripts/with-cups starts a CUPS server with two queues on US Letter paper,
// one whose printer cannot print the outer quarter inch, one that prints to
// the edge, and names them in the environment (see that script). Without
// them the test is skipped, unless VDL_CUPS_REQUIRED is set (scripts/test
// sets it), where it fails instead.

#include "ErrorText.h"
#include "Errors.h"
#include "LazyLibrary.h"
#include "PdfWords.h"
#include "PrintingService.h"
#include "ReportDialogs.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "ReportTemplate.h"
#include "Reports.h"
#include "TfrmChart.h"
#include "WebAddresses.h"
#include "WorkedExample.h"
#include "Worksheet.h"

#include "CLibraryLocale.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr double letterWidth = 612; // points
constexpr double letterHeight = 792;

enum class Document { NetGain, Inspection, ToDo };

struct Queue
{
    QString name;
    QString outputFolder;
    double border = 0; // points the printer cannot print on each side
};

QString describe(const PdfWord &w)
{
    return QStringLiteral("\"%1\" on page %2 at %3,%4 to %5,%6")
        .arg(w.text)
        .arg(w.page + 1)
        .arg(w.box.left(), 0, 'f', 1)
        .arg(w.box.top(), 0, 'f', 1)
        .arg(w.box.right(), 0, 'f', 1)
        .arg(w.box.bottom(), 0, 'f', 1);
}

// The pages of the queue's output folder, which the printer has finished.
QStringList pdfFilesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

bool queueIsIdle(const QString &queue)
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
    return lpstat.waitForFinished(10000) && lpstat.exitCode() == 0 &&
           lpstat.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

class TestPrintQueues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void queuesAreOfferedWithTheirPrintableAreas();
    void reportsPrintWholeInsideThePrintableArea_data();
    void reportsPrintWholeInsideThePrintableArea();
    void printToFileKeepsTheFullSheet();
    void chartPrintsWholeOnBothQueues_data();
    void chartPrintsWholeOnBothQueues();
    void printSetupChoosesTheQueueTheNextPrintsGoTo();

private:
    // Prints through the program's path and returns the PDF the queue made.
    QString printOn(QPrinter &printer, const Queue &queue,
                    const QList<report::PreparedPage> &pages);
    QString waitForOutput(const Queue &queue);
    QList<report::PreparedPage> prepare(Document document);

    Queue m_margins;
    Queue m_edge;
    QTemporaryDir m_scratch;
    QWidget m_window;
    std::unique_ptr<Worksheet> m_sheet;
    std::unique_ptr<Reports> m_reports;
    QList<std::exception_ptr> m_errors;
    int m_outputs = 0;
};

void TestPrintQueues::initTestCase()
{
    VDL_CHECK_C_LIBRARY_LOCALE();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // The printing library lies beside the program, not the test.
    LazyLibrary::setProgramFolder(QStringLiteral(VDL_PROGRAM_FOLDER));
    m_margins = {qEnvironmentVariable("VDL_CUPS_QUEUE_MARGINS"),
                 qEnvironmentVariable("VDL_CUPS_OUTPUT_MARGINS"), 18};
    m_edge = {qEnvironmentVariable("VDL_CUPS_QUEUE_EDGE"),
              qEnvironmentVariable("VDL_CUPS_OUTPUT_EDGE"), 0};
    const bool required = qEnvironmentVariableIsSet("VDL_CUPS_REQUIRED");
    const QStringList offered = QPrinterInfo::availablePrinterNames();
    const bool reachable = !m_margins.name.isEmpty() && !m_edge.name.isEmpty() &&
                           offered.contains(m_margins.name) && offered.contains(m_edge.name);
    if (!reachable && !required)
        QSKIP("No test printer queues: run the test through scripts/with-cups.");
    QVERIFY2(reachable, qPrintable(QStringLiteral("the test queues \"%1\" and \"%2\" are not "
                                                  "among the printers offered: %3")
                                       .arg(m_margins.name, m_edge.name,
                                            offered.join(QStringLiteral(", ")))));
    QVERIFY(QDir(m_margins.outputFolder).exists());
    QVERIFY(QDir(m_edge.outputFolder).exists());
    QVERIFY(m_scratch.isValid());

    reportdialogs::setPreviewHandler([](ReportPreview &) {});
    reportdialogs::setPrintDialogHandler([](QPrinter &, int, QWidget *) {
        qWarning("unexpected print dialog");
        return false;
    });
}

void TestPrintQueues::init()
{
    m_sheet = std::make_unique<Worksheet>();
    setWorkedExample(*m_sheet);
    m_sheet->CalcVDP(nullptr);
    m_reports = std::make_unique<Reports>(&m_window, web::productSiteName(), web::ownershipNotice());
    m_errors.clear();
    errors::setHandler([this](QObject *, std::exception_ptr error) { m_errors.append(error); });
}

void TestPrintQueues::cleanup()
{
    for (std::exception_ptr error : std::as_const(m_errors))
        qWarning("error handed to the error road: %s", qPrintable(whatOf(error)));
    errors::setHandler({});
    reportdialogs::setPreviewHandler([](ReportPreview &) {});
    reportdialogs::setPrintSetupHandler(nullptr);
    reportdialogs::setPrintDialogHandler([](QPrinter &, int, QWidget *) {
        qWarning("unexpected print dialog");
        return false;
    });
    m_reports.reset();
    m_sheet.reset();
}

QList<report::PreparedPage> TestPrintQueues::prepare(Document document)
{
    switch (document) {
    case Document::NetGain:
        return report::prepareReport(m_reports->fillNetGainAfterSale(*m_sheet));
    case Document::Inspection:
        return report::prepareReport(m_reports->fillHomeInspectionForm());
    case Document::ToDo:
        break;
    }
    return report::prepareReport(m_reports->fillToDoList());
}

QString TestPrintQueues::waitForOutput(const Queue &queue)
{
    // The job is done when the queue is empty again and the printer's file
    // is there; cups-pdf writes the file before the job ends.
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const QStringList files = pdfFilesIn(queue.outputFolder);
        if (!files.isEmpty() && queueIsIdle(queue.name)) {
            if (files.size() != 1) {
                qWarning("%s made %d files", qPrintable(queue.name), int(files.size()));
                return {};
            }
            // Kept apart from the files of later jobs, for a look afterwards.
            const QString kept = m_scratch.filePath(
                QStringLiteral("%1-%2.pdf").arg(queue.name).arg(++m_outputs));
            if (!QFile::copy(QDir(queue.outputFolder).filePath(files.first()), kept))
                return {};
            QFile::remove(QDir(queue.outputFolder).filePath(files.first()));
            return kept;
        }
        QTest::qWait(100);
    }
    qWarning("no output from %s within a minute; see %s", qPrintable(queue.name),
             qPrintable(qEnvironmentVariable("VDL_CUPS_LOG")));
    return {};
}

QString TestPrintQueues::printOn(QPrinter &printer, const Queue &queue,
                                 const QList<report::PreparedPage> &pages)
{
    for (const QString &old : pdfFilesIn(queue.outputFolder))
        QFile::remove(QDir(queue.outputFolder).filePath(old));
    report::printReport(printer, pages);
    return waitForOutput(queue);
}

void TestPrintQueues::queuesAreOfferedWithTheirPrintableAreas()
{
    // What Qt reads from each queue's printer description: US Letter, and
    // the printable area the program shrinks its sheets into.
    for (const Queue *queue : {&m_margins, &m_edge}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queue->name);
        QCOMPARE(printer.printerName(), queue->name);
        QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
        printer.setPageLayout(report::letterLayout());
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        const double dotsPerPoint = printer.resolution() / 72.0;
        const QRectF expected(queue->border, queue->border, letterWidth - 2 * queue->border,
                              letterHeight - 2 * queue->border);
        const QRectF area = report::printableArea(printer);
        const QRectF inPoints(area.topLeft() / dotsPerPoint, area.size() / dotsPerPoint);
        QVERIFY2(qAbs(inPoints.left() - expected.left()) < 0.5 &&
                     qAbs(inPoints.top() - expected.top()) < 0.5 &&
                     qAbs(inPoints.right() - expected.right()) < 0.5 &&
                     qAbs(inPoints.bottom() - expected.bottom()) < 0.5,
                 qPrintable(QStringLiteral("%1: printable %2,%3 to %4,%5 pt")
                                .arg(queue->name)
                                .arg(inPoints.left())
                                .arg(inPoints.top())
                                .arg(inPoints.right())
                                .arg(inPoints.bottom())));
    }
}

void TestPrintQueues::reportsPrintWholeInsideThePrintableArea_data()
{
    QTest::addColumn<Document>("document");
    QTest::addColumn<bool>("border");
    QTest::addColumn<int>("pageCount");
    const std::tuple<const char *, Document, int> documents[] = {
        {"net gain", Document::NetGain, 1},
        {"home inspection form", Document::Inspection, 4},
        {"to-do list", Document::ToDo, 3},
    };
    for (auto [name, document, pages] : documents) {
        QTest::addRow("%s, quarter-inch border", name) << document << true << pages;
        QTest::addRow("%s, to the edge", name) << document << false << pages;
    }
}

void TestPrintQueues::reportsPrintWholeInsideThePrintableArea()
{
    QFETCH(Document, document);
    QFETCH(bool, border);
    QFETCH(int, pageCount);
    const Queue &queue = border ? m_margins : m_edge;
    const QList<report::PreparedPage> pages = prepare(document);
    QCOMPARE(pages.size(), pageCount);

    // Where each word goes on a sheet printed full size: the report as a PDF
    // file, whose placement the report tests check against the layout.
    const QString reference = m_scratch.filePath(QStringLiteral("reference.pdf"));
    report::writePdf(reference, pages);
    const QList<PdfWord> expectedWords = pdfWordsInPoints(reference);
    QVERIFY(expectedWords.size() > 20);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue.name);
    const QString printed = printOn(printer, queue, pages);
    QVERIFY(!printed.isEmpty());

    const PdfPages paper = pdfPages(printed);
    QCOMPARE(paper.count, pageCount);
    QCOMPARE(paper.sizes.size(), pageCount);
    for (const QSizeF &size : paper.sizes)
        QCOMPARE(size, QSizeF(letterWidth, letterHeight));

    // The whole sheet shrunk uniformly into the printable area and centred
    // in it; on the queue without a border, the sheet as it is.
    const double free = letterWidth - 2 * queue.border;
    const double scale = std::min(free / letterWidth, (letterHeight - 2 * queue.border) / letterHeight);
    const QPointF offset((letterWidth - letterWidth * scale) / 2,
                         (letterHeight - letterHeight * scale) / 2);
    const QRectF printable(queue.border, queue.border, free, letterHeight - 2 * queue.border);

    // Each word where the full-size sheet has it, moved as the sheet is.
    // Left, right and bottom: the top of a word's box is the font's ascent,
    // which differs between the fonts the printer's file embeds and ours.
    // Words are matched by text and place, not by order: pdftotext orders
    // the words of a table by their columns, which a shift can change.
    const QList<PdfWord> words = pdfWordsInPoints(printed);
    QCOMPARE(words.size(), expectedWords.size());
    QStringList wrong;
    for (const PdfWord &w : words) {
        if (!printable.contains(w.box))
            wrong << QStringLiteral("outside the printable area: ") + describe(w);
    }
    QList<bool> used(words.size(), false);
    for (const PdfWord &e : expectedWords) {
        const double left = offset.x() + e.box.left() * scale;
        const double right = offset.x() + e.box.right() * scale;
        const double bottom = offset.y() + e.box.bottom() * scale;
        qsizetype found = -1;
        for (qsizetype i = 0; i < words.size() && found < 0; ++i) {
            const PdfWord &w = words.at(i);
            if (!used.at(i) && w.text == e.text && w.page == e.page &&
                qAbs(w.box.left() - left) <= 0.75 && qAbs(w.box.right() - right) <= 0.75 &&
                qAbs(w.box.bottom() - bottom) <= 0.75)
                found = i;
        }
        if (found >= 0)
            used[found] = true;
        else
            wrong << QStringLiteral("not found: \"%1\" on page %2 at %3,%4 to %5")
                         .arg(e.text)
                         .arg(e.page + 1)
                         .arg(left, 0, 'f', 1)
                         .arg(bottom, 0, 'f', 1)
                         .arg(right, 0, 'f', 1);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(QLatin1Char('\n'))));
}

void TestPrintQueues::printToFileKeepsTheFullSheet()
{
    // The queue with a border chosen, then "Print to file" in the print
    // dialog: a file has no border, and the sheet keeps its size.
    const QList<report::PreparedPage> pages = prepare(Document::NetGain);
    const QString reference = m_scratch.filePath(QStringLiteral("reference.pdf"));
    report::writePdf(reference, pages);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(m_margins.name);
    printer.setOutputFileName(m_scratch.filePath(QStringLiteral("file.pdf")));
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    report::printReport(printer, pages);
    QVERIFY(pdfFilesIn(m_margins.outputFolder).isEmpty()); // nothing went to the queue

    const QList<PdfWord> expected = pdfWordsInPoints(reference);
    const QList<PdfWord> words = pdfWordsInPoints(printer.outputFileName());
    QCOMPARE(words.size(), expected.size());
    QVERIFY(!words.isEmpty());
    for (qsizetype i = 0; i < words.size(); ++i) {
        QCOMPARE(words[i].text, expected[i].text);
        QVERIFY2(qAbs(words[i].box.left() - expected[i].box.left()) < 0.1 &&
                     qAbs(words[i].box.bottom() - expected[i].box.bottom()) < 0.1,
                 qPrintable(describe(words[i])));
    }
}

void TestPrintQueues::chartPrintsWholeOnBothQueues_data()
{
    QTest::addColumn<bool>("border");
    QTest::newRow("quarter-inch border") << true;
    QTest::newRow("to the edge") << false;
}

void TestPrintQueues::chartPrintsWholeOnBothQueues()
{
    // The chart window's Print button, wired to the reports' printer as the
    // main window wires it, with the queue the print dialog left chosen.
    QFETCH(bool, border);
    const Queue &queue = border ? m_margins : m_edge;
    TfrmChart chart;
    chart.setGrid(m_sheet->lastGrid(), QLocale(QStringLiteral("en_US")));
    chart.setPrintCallback([this](QWidget *over, const ChartWindowInterface::PaintFn &paint) {
        m_reports->printPicture(over, paint);
    });
    PrintingService::instance().printer().setPrinterName(queue.name);
    reportdialogs::setPrintDialogHandler([](QPrinter &, int, QWidget *) { return true; });
    for (const QString &old : pdfFilesIn(queue.outputFolder))
        QFile::remove(QDir(queue.outputFolder).filePath(old));
    auto *print = chart.findChild<QPushButton *>(QStringLiteral("btnPrint"));
    QVERIFY(print && print->isEnabled());
    print->click();
    QVERIFY(m_errors.isEmpty());
    const QString printed = waitForOutput(queue);
    QVERIFY(!printed.isEmpty());

    // One US Letter sheet. A landscape page comes out of a printer as the
    // sheet it is printed on, upright, with the picture turned on it.
    const PdfPages paper = pdfPages(printed);
    QCOMPARE(paper.count, 1);
    const QSizeF sheet = paper.sizes.value(0);
    QCOMPARE(std::minmax(sheet.width(), sheet.height()), std::minmax(letterWidth, letterHeight));

    // The chart with its title, axes and legend, all inside the half inch
    // a picture keeps clear of, which no printer's border reaches.
    const QList<PdfWord> words = pdfWordsInPoints(printed);
    QStringList texts;
    for (const PdfWord &w : words)
        texts << w.text;
    for (const char *expected : {"Net", "Proceeds", "Month", "Months", "market", "proceeds",
                                 "$258,000", "$254,000", "$250,000", "$246,000", "First", "zero"})
        QVERIFY2(texts.contains(QLatin1StringView(expected)),
                 qPrintable(expected + (" is not among: " + texts.join(QLatin1Char(' ')))));
    const QRectF inside(36, 36, sheet.width() - 72, sheet.height() - 72);
    for (const PdfWord &w : words)
        QVERIFY2(inside.contains(w.box), qPrintable(describe(w)));
}

void TestPrintQueues::printSetupChoosesTheQueueTheNextPrintsGoTo()
{
    // Both dialogs are Qt's own, answered as a user answers them: the setup
    // dialog lists every queue by its name and the user picks the one with
    // the border; the print dialog is confirmed as it opens.
    QStringList listed;
    QString shownInPrintDialog;
    auto answer = [&](bool setup) {
        QTimer::singleShot(0, this, [&, setup] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                qWarning("no print dialog");
                return;
            }
            QComboBox *printers = nullptr;
            for (QComboBox *box : dialog->findChildren<QComboBox *>()) {
                if (box->findText(m_edge.name) >= 0)
                    printers = box;
            }
            if (printers) {
                if (setup) {
                    for (int i = 0; i < printers->count(); ++i)
                        listed << printers->itemText(i);
                    printers->setCurrentIndex(printers->findText(m_margins.name));
                } else {
                    shownInPrintDialog = printers->currentText();
                }
            }
            dialog->accept();
        });
    };
    reportdialogs::setPrintDialogHandler(nullptr);
    reportdialogs::setPrintSetupHandler(nullptr);

    // The program's printer starts as the system's default printer.
    QCOMPARE(QPrinterInfo::defaultPrinterName(), m_edge.name);
    QPrinter &printer = PrintingService::instance().printer();
    printer.setPrinterName(QPrinterInfo::defaultPrinterName());
    answer(true);
    m_reports->MnuFilePrintSetupClick(&m_window);
    QVERIFY2(listed.contains(m_margins.name) && listed.contains(m_edge.name),
             qPrintable(listed.join(QStringLiteral(", "))));
    QCOMPARE(printer.printerName(), m_margins.name);

    // Two prints from the preview, each through the print dialog: both go to
    // the queue chosen in the setup, never to the default.
    for (auto [document, pageCount] : {std::pair{Document::NetGain, 1}, std::pair{Document::ToDo, 3}}) {
        for (const QString &old : pdfFilesIn(m_margins.outputFolder))
            QFile::remove(QDir(m_margins.outputFolder).filePath(old));
        bool printed = false;
        reportdialogs::setPreviewHandler([&](ReportPreview &preview) {
            answer(false);
            preview.command(u"actPrint")->trigger();
            printed = true;
        });
        if (document == Document::NetGain)
            m_reports->PrintNetGainAfterSale(*m_sheet);
        else
            m_reports->PrintToDoList();
        QVERIFY(printed);
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(shownInPrintDialog, m_margins.name);
        const QString output = waitForOutput(m_margins);
        QVERIFY(!output.isEmpty());
        QCOMPARE(pdfPages(output).count, pageCount);
        QVERIFY(pdfFilesIn(m_edge.outputFolder).isEmpty());
    }
}

QTEST_MAIN(TestPrintQueues)
#include "tst_printqueues.moc"

/*
 * Builds the chart window, whose stacked pages switch between a chart with a list reading each
 * line out and a label with a message. setGrid chooses the page: no grid shows the no-figures
 * text, a grid that chartLinesOf cannot turn into lines shows the calculation error, and anything
 * else is drawn by showLines. m_lines is the state every action goes by: the callers clear it
 * before any message is shown, so Save Picture, Print, chart() and pictureBytes act only while
 * lines are on screen. Pictures are drawn anew from m_lines at a fixed layout size rather than
 * taken from the screen, and each is written to its file in one piece.
 */
#include "TfrmChart.h"

#include "ChartDialogs.h"
#include "ChartDrawing.h"
#include "Errors.h"
#include "Hints.h"
#include "SafeFile.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QVBoxLayout>

namespace {

// Pixels per layout pixel in a PNG: sharp on paper and on large screens.
constexpr int pngScale = 2;

// Writes `bytes` as the whole new content of `fileName` through the
// program's one guarded writer: an interrupted write, a full disk or a
// file-size limit never leaves half a picture or destroys the old one.
void writeWholeFile(const QString &fileName, const QByteArray &bytes)
{
    // A failed write becomes a UserError that names the file and keeps the writer's own reason.
    try {
        safefile::write(fileName, bytes, lcPlan());
    } catch (const Error &e) {
        throw UserError(lcPlan(),
                        QStringLiteral("The picture could not be saved as\n%1").arg(fileName),
                        e.reason());
    }
}

} // namespace

// A top-level window with minimise, maximise and close buttons; with setModal(false) the worksheet
// behind it stays usable.
TfrmChart::TfrmChart(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QString::fromLatin1(caption));
    setModal(false);
    setSizeGripEnabled(true);
    hints::setHelpContext(this, helpContext);

    chtProceeds = new QChartView(this);
    chtProceeds->setObjectName(QStringLiteral("chtProceeds"));
    chtProceeds->setRenderHint(QPainter::Antialiasing);
    // The chart takes no focus, so Tab starts at the list, whose lines a screen reader can read.
    chtProceeds->setFocusPolicy(Qt::NoFocus);
    chtProceeds->setAccessibleName(QStringLiteral("Net proceeds by month"));
    hints::setHint(chtProceeds,
                   QStringLiteral("What you take home at each sales price after each month on "
                                  "the market; the list below reads out every line."));

    lstChartLines = new QListWidget(this);
    lstChartLines->setObjectName(QStringLiteral("lstChartLines"));
    lstChartLines->setAccessibleName(QStringLiteral("Net proceeds by sales price"));
    lstChartLines->setSelectionMode(QAbstractItemView::SingleSelection);
    hints::setHint(lstChartLines,
                   QStringLiteral("Each line of the chart in words: the proceeds at once, what "
                                  "each month takes off, and when they fall below zero."));

    auto *chartPage = new QWidget(this);
    auto *chartLayout = new QVBoxLayout(chartPage);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(chtProceeds, 1);
    chartLayout->addWidget(lstChartLines);

    lblNoFigures = new QLabel(this);
    lblNoFigures->setObjectName(QStringLiteral("lblNoFigures"));
    lblNoFigures->setTextFormat(Qt::PlainText);
    lblNoFigures->setWordWrap(true);
    lblNoFigures->setAlignment(Qt::AlignCenter);
    lblNoFigures->setMargin(24);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(chartPage);
    m_pages->addWidget(lblNoFigures);

    btnSavePicture = new QPushButton(QStringLiteral("&Save Picture ..."), this);
    btnSavePicture->setObjectName(QStringLiteral("btnSavePicture"));
    hints::setHint(btnSavePicture, QStringLiteral("Save the chart as a picture: PNG, SVG or PDF, "
                                                  "by the ending of the file name."));
    btnPrint = new QPushButton(QStringLiteral("&Print ..."), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    hints::setHint(btnPrint, QStringLiteral("Print the chart."));
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    hints::setHint(btnClose, QStringLiteral("Close the chart."));
    // With auto-default off, no button becomes the default that Enter presses while the list has
    // the keyboard.
    for (QPushButton *button : {btnSavePicture, btnPrint, btnClose})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSavePicture);
    buttons->addWidget(btnPrint);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    setTabOrder(lstChartLines, btnSavePicture);
    setTabOrder(btnSavePicture, btnPrint);
    setTabOrder(btnPrint, btnClose);

    // Saving raises UserError for a bad file name or a failed write, so both clicks run inside
    // errors::guard.
    connect(btnSavePicture, &QPushButton::clicked, this,
            [this] { errors::guard(this, [this] { btnSavePictureClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { errors::guard(this, [this] { btnPrintClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    hints::installHelpKey(this, [this](int context) {
        if (m_help)
            m_help(context);
    });

    setMinimumSize(560, 440);
    resize(720, 540);
    // m_lines starts empty, so this also leaves both buttons disabled until the first grid.
    showMessage(noFiguresText());
}

TfrmChart::~TfrmChart() = default;

QString TfrmChart::noFiguresText()
{
    return QStringLiteral("No figures yet. The chart shows the net proceeds table once the "
                          "worksheet has been worked out: enter your figures and leave a field.");
}

void TfrmChart::setGrid(const std::optional<ProceedsGrid> &grid, const QLocale &locale)
{
    // The locale is kept even when there is no grid; the next showLines formats with it.
    m_locale = locale;
    if (!grid) {
        m_lines.reset();
        showMessage(noFiguresText());
        return;
    }
    m_lines = chartLinesOf(*grid);
    // A grid that cannot be turned into chart lines is shown as a failed calculation, not as no
    // figures.
    if (!m_lines) {
        showCalculationFailed();
        return;
    }
    showLines();
}

void TfrmChart::showCalculationFailed()
{
    m_lines.reset();
    // The message's own line breaks are "\n\r"; a label would draw the "\r"
    // as a stray character.
    showMessage(calculationErrorMessage().remove(QLatin1Char('\r')));
}

void TfrmChart::showLines()
{
    // The old chart is taken before setChart, because afterwards the view returns the new one.
    QChart *old = chtProceeds->chart();
    chtProceeds->setChart(makeChart(*m_lines, m_locale, ChartLook::Screen));
    delete old; // the view gives up a chart it no longer shows

    lstChartLines->clear();
    QStringList described;
    for (const ChartLine &line : *m_lines) {
        described << describeLine(line, m_locale);
        lstChartLines->addItem(described.constLast());
    }
    // The same sentences, joined, become the chart's accessible description, which pictureBytes
    // also writes into an SVG.
    chtProceeds->setAccessibleDescription(described.join(QStringLiteral(". ")));
    // Room for every line without scrolling.
    const int rows = lstChartLines->count();
    // Row 0's height stands for every row: 5 rows of 20 pixels with a frame of 1 give 100 + 2 + 2
    // = 104.
    lstChartLines->setFixedHeight(rows * lstChartLines->sizeHintForRow(0) +
                                  2 * lstChartLines->frameWidth() + 2);
    // Page 0 is the chart page and page 1 the message, in the order the constructor added them.
    m_pages->setCurrentIndex(0);
    updateButtons();
}

void TfrmChart::showMessage(const QString &text)
{
    lblNoFigures->setText(text);
    m_pages->setCurrentIndex(1);
    // The list and the description are cleared so a screen reader reads no stale lines; the old
    // chart stays in the hidden page.
    lstChartLines->clear();
    chtProceeds->setAccessibleDescription(QString());
    updateButtons();
}

void TfrmChart::updateButtons()
{
    btnSavePicture->setEnabled(m_lines.has_value());
    // Printing also needs a callback, which is why setPrintCallback updates the buttons again.
    btnPrint->setEnabled(m_lines.has_value() && bool(m_print));
}

QChart *TfrmChart::chart() const
{
    // After a message the view still holds the last chart it drew, so the answer goes by m_lines
    // and not by the view.
    return m_lines ? chtProceeds->chart() : nullptr;
}

void TfrmChart::setPrintCallback(PrintFn print)
{
    m_print = std::move(print);
    updateButtons();
}

void TfrmChart::setHelpCallback(HelpFn help)
{
    m_help = std::move(help);
}

void TfrmChart::paintForPaper(QPainter &painter, const QRectF &target)
{
    if (m_lines) {
        paintChart(painter, target, *m_lines, m_locale, ChartLook::Paper);
        return;
    }
    // save() and restore() leave the caller's pen as it was.
    painter.save();
    painter.setPen(Qt::black);
    // Without lines the paper gets the message that is on screen in place of the chart.
    painter.drawText(target, Qt::AlignCenter | Qt::TextWordWrap, lblNoFigures->text());
    painter.restore();
}

QByteArray TfrmChart::pictureBytes(const QString &format) const
{
    if (!m_lines)
        throw Error(lcPlan(), QStringLiteral("no figures to draw a picture of"));
    // Every picture is laid out at chartLayoutSize, whatever the window's size, so saved pictures
    // look the same each time.
    const QRectF area(QPointF(0, 0), chartLayoutSize);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == QLatin1StringView("png")) {
        // The image has pngScale times the pixels, and the device pixel ratio lets painting still
        // use layout units: a layout of 800 by 600 becomes 1600 by 1200 pixels.
        QImage image((chartLayoutSize * pngScale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pngScale);
        // The image is filled white first, since otherwise its pixels are not set.
        image.fill(Qt::white);
        QPainter painter(&image);
        paintChart(painter, area, *m_lines, m_locale, ChartLook::Picture);
        // Painting must be ended before the image is saved, so the saved picture holds the whole
        // drawing.
        painter.end();
        image.save(&buffer, "PNG");
    } else if (format == QLatin1StringView("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(chartLayoutSize.toSize());
        svg.setViewBox(area);
        svg.setTitle(QString::fromLatin1(chartTitle));
        // What the picture shows, in words, for whoever cannot see it: what a
        // screen reader reads of the chart on screen.
        svg.setDescription(chtProceeds->accessibleDescription());
        // The painter ends when this branch closes, which finishes the SVG in the buffer before
        // the bytes are returned.
        QPainter painter(&svg);
        paintChart(painter, area, *m_lines, m_locale, ChartLook::Picture);
    } else if (format == QLatin1StringView("pdf")) {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QString::fromLatin1(chartTitle));
        pdf.setCreator(QStringLiteral("Vendalo"));
        // A Letter page in landscape with margins of 36 points on each side.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                      QMarginsF(36, 36, 36, 36), QPageLayout::Point));
        QPainter painter(&pdf);
        // The chart is scaled to fill the page inside the margins, measured in the writer's own
        // pixels.
        const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
        paintChart(painter, QRectF(QPointF(0, 0), page.size()), *m_lines, m_locale,
                   ChartLook::Picture);
    } else {
        throw Error(lcPlan(), QStringLiteral("no picture format %1").arg(format));
    }
    return bytes;
}

void TfrmChart::savePicture(const QString &fileName) const
{
    // The suffix is lower-cased so "Chart.PNG" is accepted, and it is checked before anything is
    // drawn.
    const QString format = QFileInfo(fileName).suffix().toLower();
    if (format != QLatin1StringView("png") && format != QLatin1StringView("svg") &&
        format != QLatin1StringView("pdf")) {
        throw UserError(lcPlan(),
                        QStringLiteral("A picture of the chart is saved as PNG, SVG or PDF: "
                                       "end the file name with .png, .svg or .pdf."),
                        QStringLiteral("no picture format for the file name %1").arg(fileName));
    }
    // The whole picture is made in memory first, so the file is touched only once there is
    // something to write.
    writeWholeFile(fileName, pictureBytes(format));
}

void TfrmChart::btnSavePictureClick()
{
    // The button is disabled without lines; this return keeps a direct call harmless as well.
    if (!m_lines)
        return;
    const QString fileName = chartdialogs::pictureFileName(this);
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    savePicture(fileName);
}

void TfrmChart::btnPrintClick()
{
    if (!m_lines || !m_print)
        return;
    // The callback is handed a function that draws into any painter and rectangle it chooses, so
    // the page layout is up to the printing side.
    m_print(this,
            [this](QPainter &painter, const QRectF &target) { paintForPaper(painter, target); });
}

extern "C" Q_DECL_EXPORT ChartWindowInterface *vdlCreateChartWindow(QWidget *parent)
{
    // The parent given becomes the window's Qt parent.
    return new TfrmChart(parent);
}

/*
 * Builds the Qt Charts figure of the net proceeds. makeChart turns ChartLines into a QChart with a
 * month axis, a proceeds axis labelled at proceedsTicks, a thick zero line, one styled line per
 * sales price, and a scatter series marking each line's first month below zero. ChartLook decides
 * whether a title is drawn and whether colours or black are used. paintChart builds such a chart
 * in a throwaway QGraphicsScene, lays it out at chartLayoutSize and renders it scaled into the
 * painter's rectangle.
 */
#include "ChartDrawing.h"

#include "MoneyText.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>

#include <cmath>
#include <limits>

namespace {

// One colour and one dash pattern per line, so that the lines stay apart in
// black and white and for readers who do not tell the colours apart.
struct LineStyle
{
    QColor colour;
    Qt::PenStyle dash;
};
// Indexed by grid row in makeChart. The dash still applies on paper, where every line is black.
constexpr LineStyle lineStyles[gridPriceRows] = {
    {QColor(0x1f, 0x5f, 0xa8), Qt::SolidLine},
    {QColor(0xd9, 0x6c, 0x00), Qt::DashLine},
    {QColor(0x2e, 0x7d, 0x32), Qt::DashDotLine},
    {QColor(0x7b, 0x3f, 0x9e), Qt::DotLine},
};
const QColor markColour(0xc6, 0x28, 0x28);

// Liberation Sans stands in where Arial is missing. Sizes are in pixels, so they scale with the
// rendered layout.
QFont chartFont(int pixelSize, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// An axis whose labels stand at the given values. A category axis labels the
// end of each category, so the first category ends at the first value and
// starts just below it.
QCategoryAxis *labelledAxis(const std::vector<double> &values,
                            const std::function<QString(double)> &label)
{
    // values must not be empty, because front() and back() are read. For example, months 0 to 12
    // give categories ending at 0, 1 … 12, the first starting just below 0, over the range 0 to
    // 12.
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(std::nextafter(values.front(), std::numeric_limits<double>::lowest()));
    for (double v : values)
        axis->append(label(v), v);
    axis->setRange(values.front(), values.back());
    return axis;
}

void hideFromLegend(QChart *chart, QAbstractSeries *series)
{
    // The series must already be in the chart, or it has no markers to hide.
    for (QLegendMarker *marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

} // namespace

QChart *makeChart(const ChartLines &lines, const QLocale &locale, ChartLook look)
{
    const bool paper = look == ChartLook::Paper;
    const QColor ink = paper ? QColor(Qt::black) : QColor(0x1f, 0x29, 0x33);

    auto *chart = new QChart;
    chart->setLocale(locale);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    if (look != ChartLook::Screen) {
        chart->setTitle(QString::fromLatin1(chartTitle));
        chart->setTitleFont(chartFont(18, true));
        chart->setTitleBrush(ink);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Each entry shows a piece of its line, dashes included, so the legend
    // reads in black and white too.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setFont(chartFont(12));
    chart->legend()->setLabelColor(ink);

    std::vector<double> months;
    for (int m = 0; m < chartMonths; ++m)
        months.push_back(m);
    QCategoryAxis *monthAxis =
        labelledAxis(months, [&locale](double m) { return locale.toString(int(m)); });
    QCategoryAxis *amountAxis = labelledAxis(
        proceedsTicks(lines), [&locale](double v) { return WholeMoneyToText(v, locale); });
    for (auto [axis, title] :
         {std::pair{monthAxis, monthsAxisTitle}, std::pair{amountAxis, proceedsAxisTitle}}) {
        axis->setTitleText(QString::fromLatin1(title));
        axis->setTitleFont(chartFont(12, true));
        axis->setTitleBrush(ink);
        axis->setLabelsFont(chartFont(11));
        axis->setLabelsBrush(ink);
        axis->setLinePen(QPen(ink, 1));
        axis->setGridLinePen(QPen(paper ? QColor(0xb0, 0xb0, 0xb0) : QColor(0xdd, 0xe1, 0xe6), 1));
    }
    chart->addAxis(monthAxis, Qt::AlignBottom);
    chart->addAxis(amountAxis, Qt::AlignLeft);

    // The zero line first, so that the lines of the prices are drawn over it.
    auto *zero = new QLineSeries;
    zero->setName(QStringLiteral("Zero"));
    zero->append(0, 0);
    zero->append(chartMonths - 1, 0);
    zero->setPen(QPen(ink, 2.5));
    chart->addSeries(zero);

    auto *marks = new QScatterSeries;
    marks->setName(QString::fromLatin1(belowZeroMarkName));
    marks->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    marks->setMarkerSize(11);
    marks->setColor(paper ? QColor(Qt::black) : markColour);
    marks->setBorderColor(Qt::white);

    // A line whose proceeds never go below zero adds no mark.
    for (int j = 0; j < gridPriceRows; ++j) {
        const ChartLine &line = lines[j];
        auto *series = new QLineSeries;
        series->setName(WholeMoneyToText(line.price, locale));
        for (int m = 0; m < chartMonths; ++m)
            series->append(m, line.proceeds[m]);
        QPen pen(paper ? QColor(Qt::black) : lineStyles[j].colour, paper ? 1.5 : 2.5);
        pen.setStyle(lineStyles[j].dash);
        series->setPen(pen);
        chart->addSeries(series);
        if (line.firstMonthBelowZero)
            marks->append(*line.firstMonthBelowZero, line.proceeds[*line.firstMonthBelowZero]);
    }
    // Added after the price lines, so the marks are drawn over them.
    chart->addSeries(marks);

    // Attached only once every series is in the chart, which attachAxis needs. All series share
    // both axes, so their points line up.
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(monthAxis);
        series->attachAxis(amountAxis);
    }
    hideFromLegend(chart, zero);
    // Without any mark, the legend would list an entry that matches nothing drawn.
    if (marks->count() == 0)
        hideFromLegend(chart, marks);
    return chart;
}

void paintChart(QPainter &painter, const QRectF &target, const ChartLines &lines,
                const QLocale &locale, ChartLook look)
{
    QGraphicsScene scene;
    QChart *chart = makeChart(lines, locale, look);
    scene.addItem(chart); // the scene owns it from here
    const QRectF area(QPointF(0, 0), chartLayoutSize);
    chart->setGeometry(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaled from the layout size into target. KeepAspectRatio leaves unused any extra room in a
    // target of other proportions.
    scene.render(&painter, target, area, Qt::KeepAspectRatio);
    painter.restore();
}

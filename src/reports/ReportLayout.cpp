#include "ReportLayout.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace report {
namespace {

// A box's text may bring its own line breaks; the layout takes them as
// forced breaks.
QString withLineSeparators(QString text)
{
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

QString withoutTrailingSpace(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

struct Line
{
    QString text;
    qsizetype start; // where the line begins in the text it was broken from
    double width;
    double ascent;
    double descent;
};

// The text broken into lines at word boundaries, none wider than `width`
// unless a single word is.
QList<Line> breakLines(const QString &text, const QFont &font, double width)
{
    QList<Line> lines;
    QTextLayout layout(text, font);
    layout.setTextOption(textOption(QTextOption::WordWrap));
    layout.setCacheEnabled(true);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const QString part = withoutTrailingSpace(text.mid(line.textStart(), line.textLength()));
        lines.append({part, line.textStart(), part.isEmpty() ? 0.0 : line.naturalTextWidth(),
                      line.ascent(), line.descent()});
    }
    layout.endLayout();
    return lines;
}

// The text on one line, measured as it is drawn.
Line singleLine(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.setTextOption(textOption(QTextOption::NoWrap));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return {text, 0, line.naturalTextWidth(), line.ascent(), line.descent()};
}

// A hair over is rounding, not overrun.
constexpr double widthTolerance = 1e-6;

bool allFit(const QList<Line> &lines, double width)
{
    return std::all_of(lines.cbegin(), lines.cend(),
                       [&](const Line &line) { return line.width <= width + widthTolerance; });
}

// The lines up to the first one too wide for `width`, which becomes the
// last: as much of the rest of the text as fits, then an ellipsis.
QList<Line> cutAtFirstOverrun(const QString &text, QList<Line> lines, const QFont &font,
                              double width)
{
    const auto overrun = std::find_if(lines.begin(), lines.end(), [&](const Line &line) {
        return line.width > width + widthTolerance;
    });
    if (overrun == lines.end())
        return lines;
    QString rest = text.mid(overrun->start);
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    lines.erase(overrun, lines.end());

    // Cut only between characters as the reader sees them, never inside one.
    QList<qsizetype> cuts;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, rest);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary())
        cuts.append(at);
    const auto shortened = [&](qsizetype n) {
        return singleLine(withoutTrailingSpace(rest.left(n)) + ellipsis, font);
    };
    // The longest start of the rest that fits with its ellipsis.
    qsizetype low = 0;
    qsizetype high = cuts.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (shortened(cuts.at(middle - 1)).width <= width + widthTolerance)
            low = middle;
        else
            high = middle - 1;
    }
    Line last = shortened(low > 0 ? cuts.at(low - 1) : 0);
    last.start = 0;
    lines.append(last);
    return lines;
}

double bandTop(const TemplatePage &page, const Band &band)
{
    switch (band.kind) {
    case BandKind::Title:
        return 0;
    case BandKind::PageHeader:
        for (const Band &other : page.bands) {
            if (other.kind == BandKind::Title)
                return other.height;
        }
        return 0;
    case BandKind::PageFooter:
        return paperHeight - band.height;
    }
    return 0;
}

} // namespace

QFont qtFont(const ReportFont &font)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    // Whole units only: no template uses fractional character heights.
    f.setPixelSize(qMax(1, qRound(font.height)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setKerning(true);
    // Outline metrics, so that a line measures the same on screen, printer and PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

PlacedText placeText(const TextBox &box, QPointF origin)
{
    PlacedText placed;
    placed.name = box.name;
    placed.rect = box.rect.translated(origin);
    placed.font = box.font;
    placed.hAlign = box.hAlign;
    placed.vAlign = box.vAlign;
    placed.framed = box.framed;
    if (box.text.isEmpty())
        return placed;

    const QRectF area = placed.rect.adjusted(textInsetX, textInsetY, -textInsetX, -textInsetY);
    const QString text = withLineSeparators(box.text);
    // Lines break at the width of the text area. In a box without a frame, a
    // line that overruns the area by less than one inset still lies inside
    // the box and clear of anything drawn, so it is kept whole rather than
    // broken into a second line that the box would cut off. In a framed box
    // it would touch the frame, so it breaks.
    const double breakWidth = qMax(area.width() + (box.framed ? 0.0 : textInsetX), 0.0);

    QList<Line> lines = breakLines(text, qtFont(placed.font), breakWidth);
    if (!allFit(lines, breakWidth)) {
        // A word or figure wider than the box: cut on the left it would read
        // as another figure, so the box gets a smaller font instead.
        for (double height = std::ceil(box.font.height) - 1; height >= minFontHeight; --height) {
            ReportFont smaller = box.font;
            smaller.height = height;
            QList<Line> smallerLines = breakLines(text, qtFont(smaller), breakWidth);
            placed.font = smaller;
            lines = std::move(smallerLines);
            if (allFit(lines, breakWidth))
                break;
        }
        if (!allFit(lines, breakWidth))
            lines = cutAtFirstOverrun(text, std::move(lines), qtFont(placed.font), breakWidth);
    }

    double blockHeight = 0;
    for (const Line &line : std::as_const(lines))
        blockHeight += line.ascent + line.descent;
    blockHeight += lineGap * double(lines.size() - 1);

    // A block taller than the box starts at the top, so that what is cut
    // off is the end of the text, at the bottom edge.
    double y = area.top();
    if (blockHeight <= area.height()) {
        if (box.vAlign == VAlign::Center)
            y += (area.height() - blockHeight) / 2;
        else if (box.vAlign == VAlign::Bottom)
            y += area.height() - blockHeight;
    }

    for (const Line &line : std::as_const(lines)) {
        double x = area.left();
        if (box.hAlign == HAlign::Center)
            x += (area.width() - line.width) / 2;
        else if (box.hAlign == HAlign::Right)
            x += area.width() - line.width;
        const double height = line.ascent + line.descent;
        if (!line.text.isEmpty())
            placed.lines.append({line.text, QRectF(x, y, line.width, height), y + line.ascent});
        y += height + lineGap;
    }
    return placed;
}

PreparedPage preparePage(const TemplatePage &page)
{
    PreparedPage prepared;
    for (const Band &band : page.bands) {
        const QPointF origin(0, bandTop(page, band));
        for (const HorizontalRule &rule : band.rules) {
            prepared.rules.append(
                {QPointF(rule.left, rule.top) + origin, rule.length, rule.thickness});
        }
        for (const TextBox &box : band.boxes)
            prepared.texts.append(placeText(box, origin));
    }
    return prepared;
}

QList<PreparedPage> prepareReport(const ReportTemplate &report)
{
    QList<PreparedPage> pages;
    pages.reserve(report.pages().size());
    for (const TemplatePage &page : report.pages())
        pages.append(preparePage(page));
    return pages;
}

QTextOption textOption(QTextOption::WrapMode wrap)
{
    QTextOption option;
    option.setWrapMode(wrap);
    option.setUseDesignMetrics(true);
    return option;
}

} // namespace report

#include "ResultsGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>

ResultsGrid::ResultsGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(columns);
    setRowCount(rows);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(true);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QFont cellFont;
    // Tahoma where it exists; else Liberation Sans, which keeps the header texts
    // inside their columns where the wider DejaVu Sans would not.
    cellFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    cellFont.setPixelSize(11);
    setFont(cellFont);
    prepare();
}

void ResultsGrid::prepare()
{
    setRowCount(rows);
    QFont headerFont = font();
    headerFont.setBold(true);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem *cell = item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                cell->setFlags(Qt::ItemIsEnabled);
                if (r == 0) {
                    cell->setText(headerText(c));
                    cell->setFont(headerFont);
                    paintTitle(cell);
                }
                setItem(r, c, cell);
            }
            cell->setTextAlignment(Qt::AlignCenter);
        }
        // The headers stay hidden, since row 0 shows the column titles, but a
        // screen reader reads a cell with its headers: the column's title and
        // the row's sales price (none for the row of titles).
        if (!verticalHeaderItem(r))
            setVerticalHeaderItem(r, new QTableWidgetItem(r > 0 ? item(r, 0)->text() : QString()));
    }
    for (int c = 0; c < columns; ++c) {
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem(headerText(c)));
    }
    setCurrentCell(0, 0);
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, standardColumnWidth(c));
}

void ResultsGrid::setCellText(int row, int column, const QString &text)
{
    QTableWidgetItem *cell = item(row, column);
    cell->setText(text);
    if (column == 0 && row > 0)
        verticalHeaderItem(row)->setText(text);
    // The column keeps its width and a text too wide for it is cut short on
    // screen, so the whole amount is offered as the cell's tip.
    cell->setToolTip(fitsColumn(text, column) ? QString() : text);
}

bool ResultsGrid::fitsColumn(const QString &text, int column) const
{
    // The view leaves this much room on either side of a cell's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int room = columnWidth(column) - 2 * margin;
    // An amount of plain characters is as wide as their advances together,
    // give or take a pixel of kerning; only a text near the edge of its
    // column, or one of other scripts, is laid out to decide.
    int sum = 0;
    for (QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= m_advance.size()) {
            sum = -1;
            break;
        }
        if (m_advance[code] == 0)
            m_advance[code] = fontMetrics().horizontalAdvance(c) + 1; // 0 means "not measured"
        sum += m_advance[code] - 1;
    }
    constexpr int kerningSlack = 2;
    if (sum >= 0 && sum + kerningSlack <= room)
        return true;
    return fontMetrics().horizontalAdvance(text) <= room;
}

void ResultsGrid::paintTitle(QTableWidgetItem *cell) const
{
    // The row of titles looks like buttons, in the colours of the palette
    // the program runs under now.
    cell->setBackground(palette().button());
    cell->setForeground(palette().buttonText());
}

void ResultsGrid::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_advance.fill(0);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        for (int c = 0; c < columnCount(); ++c) {
            if (QTableWidgetItem *cell = item(0, c))
                paintTitle(cell);
        }
    }
}

QString ResultsGrid::cellText(int row, int column) const
{
    return item(row, column)->text();
}

QString ResultsGrid::headerText(int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("Sales Price");
    case 1:
        return QStringLiteral("Desired Proceeds");
    case 2:
        return QStringLiteral("After 1 Month");
    default:
        return QStringLiteral("%1 Months").arg(column - 1);
    }
}

int ResultsGrid::standardColumnWidth(int column)
{
    switch (column) {
    case 0:
        return 80;
    case 1:
        return 115;
    case 2:
        return 100;
    default:
        return 70;
    }
}

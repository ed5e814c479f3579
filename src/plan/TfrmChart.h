#pragma once

#include "ChartFigures.h"
#include "ChartWindow.h"

#include <QDialog>

class QChart;
class QChartView;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

// The Net Proceeds Chart window: the worksheet's net proceeds grid as a line
// chart over the months on the market, one line per sales price, with a list
// under it that reads each line out. Not modal; the program keeps one and
// hands it the grid of every recalculation. It draws the grid it is given and
// works nothing out again.
class TfrmChart : public QDialog, public ChartWindowInterface
{
    Q_OBJECT

public:
    static constexpr int helpContext = 210;
    static constexpr char caption[] = "Net Proceeds by Month";

    explicit TfrmChart(QWidget *parent = nullptr);
    ~TfrmChart() override;

    QWidget *widget() override { return this; }
    void setGrid(const std::optional<ProceedsGrid> &grid, const QLocale &locale) override;
    void showCalculationFailed() override;
    void setPrintCallback(PrintFn print) override;
    void setHelpCallback(HelpFn help) override;
    void paintForPaper(QPainter &painter, const QRectF &target) override;

    // Writes the chart as a picture, PNG, SVG or PDF by the ending of
    // `fileName`, through one crash-safe write. Raises UserError when the
    // ending is none of these or the file cannot be written.
    void savePicture(const QString &fileName) const;
    // The picture's bytes in `format` ("png", "svg" or "pdf").
    QByteArray pictureBytes(const QString &format) const;

    // The chart on screen; nullptr while there are no figures.
    QChart *chart() const;
    // The text shown in place of the chart before the first recalculation.
    static QString noFiguresText();

private:
    void showLines();
    void showMessage(const QString &text);
    void updateButtons();
    void btnSavePictureClick();
    void btnPrintClick();

    std::optional<ChartLines> m_lines;
    QLocale m_locale;
    PrintFn m_print;
    HelpFn m_help;

    QStackedWidget *m_pages = nullptr;
    QChartView *chtProceeds = nullptr;
    QListWidget *lstChartLines = nullptr;
    QLabel *lblNoFigures = nullptr;
    QPushButton *btnSavePicture = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;
};

// The one entry of the chart library, resolved by name (see ChartWindow.h).
extern "C" Q_DECL_EXPORT ChartWindowInterface *vdlCreateChartWindow(QWidget *parent);

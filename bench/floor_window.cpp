// The floor of the start-up timing: a plain Qt main window of the same shape
// as Vendalo's, showing the same words in the same fonts, built the plainest
// way Qt offers: a menu bar of four menus with as many items as Vendalo's, a
// toolbar of six buttons with captions instead of pictures, the worksheet's
// 22 labelled line edits holding the sample figures, a month box, the 5 x 14
// table with its header row and a status bar with two sunken panels, the
// first holding the same rich-text link to the web site as Vendalo's. With
// VDL_EXIT_AFTER_FIRST_PAINT set it reports its first paint the way Vendalo
// does.
#include "Figures.h"
#include "FirstPaintProbe.h"
#include "ResultsGrid.h"
#include "Version.h"
#include "WebAddresses.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>

#include <tuple>

namespace {

// Arial is asked for first and Liberation Sans only where Arial is missing; sizes are in pixels
// rather than points, so text is the same height whatever the screen's dots per inch.
QFont arial(int pixelSize, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Only the number of items matters for the menu's shape, so each item gets a numbered placeholder
// caption, counted from 1.
void addMenu(QMenuBar *bar, const QString &title, int items)
{
    QMenu *menu = bar->addMenu(title);
    for (int i = 0; i < items; ++i)
        menu->addAction(QStringLiteral("Item %1 ...").arg(i + 1));
}

// The parent owns the label and deletes it with itself; the default font is built anew on each
// call that leaves it out.
QLabel *addLabel(QWidget *parent, const QString &text, const QRect &geometry,
                 const QFont &font = arial(12))
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromLatin1(productTitle));
    window.setFont(arial(12));

    addMenu(window.menuBar(), QStringLiteral("&File"), 3);
    addMenu(window.menuBar(), QStringLiteral("&Real Estate Forms"), 2);
    addMenu(window.menuBar(), QStringLiteral("&Online Resources"), 12);
    addMenu(window.menuBar(), QStringLiteral("&Help"), 5);

    QToolBar *toolBar = window.addToolBar(QStringLiteral("Tools"));
    toolBar->setMovable(false);
    for (const char *caption : {"Preview", "Reset", "Update", "About", "Help", "Exit"})
        toolBar->addAction(QString::fromLatin1(caption));

    // A fixed size keeps the placed children at their absolute positions and stops the window from
    // being resized to fit its contents.
    auto *client = new QWidget(&window);
    client->setFixedSize(790, 546);
    addLabel(client, QStringLiteral("Home Sales Transaction Details"), QRect(15, 2, 500, 23),
             arial(19, true));
    addLabel(client, QStringLiteral("Enter the numbers related to selling your home:"),
             QRect(15, 25, 600, 23), arial(19));

    // The worked example, with what the recalculation made of it.
    const QHash<QString, double> figures{
        {QStringLiteral("edtVDPOriginalLoanAmount"), 235000},
        {QStringLiteral("edtVDPOriginalTerm"), 360},
        {QStringLiteral("edtVDPOriginalInterestRate"), 6},
        {QStringLiteral("edtVDPOriginalPI"), 1408.94},
        {QStringLiteral("edtVDPDesiredSalesPrice"), 258000},
        {QStringLiteral("edtVDPFirstLoanBalance"), 228000},
        {QStringLiteral("edtVDPPropertyTaxes"), 1200},
        {QStringLiteral("edtVDPInsurance"), 1800},
        {QStringLiteral("edtVDPAnnualHOADues"), 1200},
        {QStringLiteral("edtVDPMonthlyUtilities"), 370},
        {QStringLiteral("edtVDPPropertyTaxesPaid"), 700},
        {QStringLiteral("edtVDPSalesCommissionPercent"), 6},
        {QStringLiteral("edtVDPSalesCommission"), 15480},
        {QStringLiteral("edtVDPOtherFees"), 50},
    };
    // The default locale formats the captions, month names and figures, so they follow the same
    // language settings the calling script passes on.
    const QLocale locale;
    auto *panel = new QWidget(client);
    panel->setGeometry(15, 50, 761, 321);
    // Only the main panel's input figures get a caption and an editor: result texts and figures of
    // other panels are skipped, and a month figure gets a combo box instead of a line edit.
    for (const Figure &entry : figures::all()) {
        if (entry.panel != Panel::Main || entry.kind == FigureKind::ResultText)
            continue;
        const QString caption = figures::captionOf(entry, locale);
        // The label is made with an empty geometry so that its own font metrics can measure the
        // caption; its right edge is then put at captionRight, e.g. a 100 px caption gives w = 104
        // and x = captionRight - 104.
        QLabel *label = addLabel(panel, caption, QRect());
        const int w = label->fontMetrics().horizontalAdvance(caption) + 4;
        label->setGeometry(entry.captionRight - w, entry.rect.top(), w, 21);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (entry.kind == FigureKind::MonthName) {
            auto *month = new QComboBox(panel);
            month->setEditable(true);
            for (int m = 1; m <= 12; ++m)
                month->addItem(locale.monthName(m));
            // Index 6 holds monthName(7), the seventh month, since the items were added from month
            // 1 at index 0.
            month->setCurrentIndex(6);
            month->setGeometry(entry.rect);
            continue;
        }
        // A field name missing from the hash yields 0.0, which is shown as zero with two decimals.
        const double value = figures.value(QString::fromLatin1(entry.name));
        // Month counts are shown whole (360), all other figures with cents (1,408.94 in an English
        // locale).
        const int decimals = entry.kind == FigureKind::Months ? 0 : 2;
        auto *edit = new QLineEdit(locale.toString(value, 'f', decimals), panel);
        edit->setGeometry(entry.rect);
        edit->setAlignment(Qt::AlignRight);
    }
    // A default palette with only the window text turned red, so each total keeps every other
    // colour of the window.
    QPalette red;
    red.setColor(QPalette::WindowText, Qt::red);
    // Each entry is a caption, its text and the right edge of the pair; for 346 the caption fills
    // x 50 to 220 and the total x 224 to 346.
    const std::tuple<const char *, const char *, int> totals[] = {
        {"Your Monthly Carrying Costs:", "$2,128.94", 346},
        {"Sales Transacation Costs:", "$16,230.00", 760},
    };
    for (auto [caption, text, end] : totals) {
        QLabel *label = addLabel(panel, QString::fromLatin1(caption),
                                 QRect(end - 296, 290, 170, 21), arial(12, true));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel *total = addLabel(panel, QString::fromLatin1(text), QRect(end - 122, 290, 122, 21),
                                 arial(12, true));
        total->setPalette(red);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // A hidden editor that still exists and takes part in the window's construction.
    auto *hidden = new QLineEdit(locale.toString(0.0, 'f', 2), client);
    hidden->hide();

    addLabel(client,
             QStringLiteral("NET PROCEEDS:  Profits (Sales Proceeds) Diminish with Each Month the "
                            "House is On the Market"),
             QRect(6, 374, 560, 21), arial(12, true));
    addLabel(client, QStringLiteral("Sales Price Interval"), QRect(580, 374, 110, 21));
    auto *spread = new QLineEdit(locale.toString(4000.0, 'f', 2), client);
    spread->setGeometry(693, 374, 91, 21);
    spread->setAlignment(Qt::AlignRight);

    // The table's own headers are hidden, so row 0 of its rows carries the header texts as
    // ordinary bold items.
    auto *table = new QTableWidget(ResultsGrid::rows, ResultsGrid::columns, client);
    table->setGeometry(0, 397, 790, 130);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // Although the vertical header is hidden, its default section size still sets every row's
    // height to 22 px.
    table->verticalHeader()->setDefaultSectionSize(22);
    QFont cellFont;
    cellFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    cellFont.setPixelSize(11);
    table->setFont(cellFont);
    // Made bold only after the table has taken its copy, so the cells stay plain and only the
    // header items are bold.
    cellFont.setBold(true);
    for (int c = 0; c < ResultsGrid::columns; ++c) {
        auto *header = new QTableWidgetItem(ResultsGrid::headerText(c));
        header->setFont(cellFont);
        header->setTextAlignment(Qt::AlignCenter);
        table->setItem(0, c, header);
        table->setColumnWidth(c, ResultsGrid::standardColumnWidth(c));
    }
    window.setCentralWidget(client);

    auto *link = new QLabel(web::statusBarLinkHtml());
    link->setTextFormat(Qt::RichText);
    link->setMinimumWidth(140);
    auto *welcome = new QLabel(QStringLiteral("Welcome to Vendalo by Brantel Software"));
    for (QLabel *statusPanel : {link, welcome})
        statusPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    window.statusBar()->addWidget(link);
    // Stretch 1 gives the welcome panel all the width the link panel leaves, while the link keeps
    // at least 140 px.
    window.statusBar()->addWidget(welcome, 1);

    // The probe goes on before show(), so the window's first paint cannot happen before it is in
    // place.
    installFirstPaintProbe(&window);
    window.show();
    return app.exec();
}

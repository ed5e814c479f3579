#include "TfrmMain.h"

#include "Application.h"
#include "Errors.h"
#include "Artwork.h"
#include "ButtonBar.h"
#include "Commands.h"
#include "CsvExport.h"
#include "ErrorMessages.h"
#include "GoOnline.h"
#include "HelpViewer.h"
#include "HintRouter.h"
#include "Hints.h"
#include "NetProceedsChart.h"
#include "NumericField.h"
#include "Platform.h"
#include "Reports.h"
#include "ScreenFit.h"
#include "ResultsGrid.h"
#include "StatusBar.h"
#include "TfrmAbout.h"
#include "TfrmDisclaim.h"
#include "TfrmOffers.h"
#include "TfrmSaleDetails.h"
#include "TfrmTargetPrice.h"
#include "UrlLauncher.h"
#include "Version.h"
#include "VistaAltFix.h"
#include "WebAddresses.h"
#include "Worksheet.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

#include <utility>

TfrmMain *frmMain = nullptr;

namespace {

constexpr int narrowestScreen = 800;
constexpr int tipShowDelay = 400;
constexpr int tipHideDelay = 4000;

QString unreadableFileMessage(const QString &path, const QString &keptAs)
{
    return QStringLiteral("Vendalo could not read the file that keeps your figures:\n%1\n\n"
                          "That file is kept as\n%2\nand your figures are now saved in a new\n%1")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(keptAs));
}

QString narrowScreenMessage()
{
    return QStringLiteral("This software requires a screen resolution\r\nof at least 800x600.  "
                          "You must change your\r\nscreen resolution to view\r\nall of Vendalo.");
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    hints::setHelpContext(this, windowHelpContext);

    // The client area: toolbar, worksheet, and the status bar along the
    // bottom of the worksheet's lower panel.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(clientWidth, clientHeight);
    // The stored figures are read first, so that each control is made with
    // its own figure.
    m_sharedDataFolder = platform::sharedDataFolder();
    m_productFolder = QString::fromLatin1(platform::productFolder);
    m_figures.setFile(valueFilePath());
    m_worksheet = new Worksheet(client, [this](const Figure &f) { return m_figures.startValue(f); });
    m_worksheet->move(0, ButtonBar::barHeight);
    m_statusBar = new StatusBar(client);
    m_statusBar->setGeometry(1, clientHeight - StatusBar::barHeight, clientWidth - 2,
                             StatusBar::barHeight);

    // The title label lies mostly under the toolbar: only its bottom strip
    // shows, and that strip is what reacts to the pointer.
    lblMainMenu = new QLabel(QStringLiteral("Home Sales Transaction Details"), client);
    lblMainMenu->setObjectName(QStringLiteral("lblMainMenu"));
    lblMainMenu->setGeometry(15, 12, 282, 27);
    lblMainMenu->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont titleFont;
    titleFont.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    titleFont.setPixelSize(19);
    lblMainMenu->setFont(titleFont);
    lblMainMenu->setForegroundRole(QPalette::ButtonText);
    lblMainMenu->setCursor(Qt::PointingHandCursor); // lblMainMenuMouseMove
    lblMainMenu->installEventFilter(this);

    m_buttonBar = new ButtonBar(client);
    m_buttonBar->setGeometry(0, 0, clientWidth, ButtonBar::barHeight);
    urlOnline = new UrlLauncher(m_buttonBar);
    urlOnline->setObjectName(QStringLiteral("urlOnline"));
    urlOnline->hide();
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const commands::Controls controls = commands::build(*this, *m_buttonBar);
    MnuFilePrint = controls.MnuFilePrint;
    mnuPlanExportCsv = controls.mnuPlanExportCsv;
    mnuPopMain = controls.mnuPopMain;
    MnuPopup = controls.MnuPopup;
    mnuPopReset = controls.mnuPopReset;
    btnPrint = controls.btnPrint;
    btnReset = controls.btnReset;

    // MnuPopup is the context menu of the window and of the worksheet panel.
    for (QWidget *owner : {static_cast<QWidget *>(this), m_worksheet->mainPanel()}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint &pos) { MnuPopup->popup(owner->mapToGlobal(pos)); });
    }

    connect(m_worksheet, &Worksheet::allowPrintingRequested, this, &TfrmMain::AllowPrinting);

    hints::installHelpKey(this, [this](int context) { m_help->showTopic(context); });
    // The reset menu's button never takes the focus; Ctrl+R opens the menu
    // from the keyboard, where the button would.
    auto *resetKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    resetKey->setContext(Qt::WindowShortcut);
    connect(resetKey, &QShortcut::activated, this,
            [this] { runHandler(&TfrmMain::btnResetClick, btnReset); });

    m_help = new HelpViewer(this);
    m_reports = new Reports(this, web::productSiteName(), web::ownershipNotice());
    m_figures.bind(m_worksheet);

    // The chart follows every recalculation, loaded or not; nothing of it is
    // loaded before it is first opened.
    m_chart = std::make_unique<NetProceedsChart>(this);
    m_chart->setPrintCallback([this](QWidget *over, const ChartWindowInterface::PaintFn &paint) {
        m_reports->printPicture(over, paint);
    });
    m_chart->setHelpCallback([this](int context) { m_help->showTopic(context); });
    connect(m_worksheet, &Worksheet::recalculated, this,
            [this] { m_chart->follow(m_worksheet->lastGrid()); });
    connect(m_worksheet, &Worksheet::recalculationFailed, this, [this] { m_chart->followFailure(); });

    FormCreate();

    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // On a screen smaller than the window the title bar and the menus stay
    // on it: the rest can be scrolled to by moving the window, they cannot.
    platform::fitToScreen(this);
}

TfrmMain::~TfrmMain()
{
    // The chart window goes before the window that owns it.
    m_chart.reset();
    // FormDestroy
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::FormCreate()
{
    // A top-level Qt window has its own taskbar entry, so there is no
    // application window to hide from the taskbar.
    m_altFix = new TVistaAltFix(this);
    setWindowTitle(QString::fromLatin1(productTitle));
    m_applicationFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    if (Application *app = Application::instance()) {
        app->setErrorHandler(this, [this](QObject *sender, std::exception_ptr error) {
            AppOnException(sender, error);
        });
    }
    m_hints = new HintRouter(this);
    connect(m_hints, &HintRouter::hintChanged, this, &TfrmMain::AppOnHint);

    errors::guard(this, [this] {
        LoadValueFile();
        const QDate today = platform::now().date();
        m_figures.startupMonth = today.month();
        m_figures.startupMonthName = QLocale().monthName(today.month(), QLocale::LongFormat);
        m_help->setHelpFile(m_applicationFolder + QStringLiteral("vdl.qch"));
        if (Application *app = Application::instance())
            app->setTipDelays(tipShowDelay, tipHideDelay);
        m_worksheet->grid()->prepare();
        if (!m_figures.hasRun) {
            m_figures.lastUpdate = platform::now();
            try {
                m_help->showTopic(firstRunHelpTopic);
            } catch (...) {
                m_figures.hasRun = true;
                throw;
            }
        }
        if (platform::primaryScreenWidth() < narrowestScreen) {
            // Shown once the help window asked for above is open, over it:
            // a box that holds the keyboard must never lie under a window.
            QMetaObject::invokeMethod(
                this, [this] { platform::showInformation(this, narrowScreenMessage()); },
                Qt::QueuedConnection);
        }
        m_figures.hasRun = true;
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    });
}

void TfrmMain::AllowPrinting()
{
    btnPrint->setEnabled(true);
    MnuFilePrint->setEnabled(true);
    mnuPlanExportCsv->setEnabled(true);
}

void TfrmMain::MainMenuLabelOn()
{
    QFont font = lblMainMenu->font();
    font.setUnderline(true);
    lblMainMenu->setFont(font);
}

void TfrmMain::EnableMnuCalcItems()
{
    mnuPopMain->setEnabled(true);
}

void TfrmMain::runHandler(void (TfrmMain::*handler)(QObject *), QObject *sender)
{
    errors::guard(sender, [this, handler, sender] { (this->*handler)(sender); });
}

void TfrmMain::AppOnHint()
{
    m_statusBar->setPanelText(1, hints::longPart(m_hints->currentHint()));
}

void TfrmMain::Print(QObject *)
{
    m_reports->PrintNetGainAfterSale(*m_worksheet, m_figures.saleDetails);
}

void TfrmMain::MnuFilePrintSetupClick(QObject *)
{
    m_reports->MnuFilePrintSetupClick(this);
}

void TfrmMain::MnuFileExitClick(QObject *)
{
    close();
}

void TfrmMain::PrintHomeInspectionForm(QObject *)
{
    m_reports->PrintHomeInspectionForm();
}

void TfrmMain::PrintToDoList(QObject *)
{
    m_reports->PrintToDoList();
}

void TfrmMain::GoOnline(QObject *sender)
{
    web::GoOnline(sender, urlOnline);
}

void TfrmMain::MnuPlanTargetPriceClick(QObject *)
{
    const TfrmTargetPrice::Outcome outcome = TfrmTargetPrice::openModal(
        this, m_worksheet->inputs(), m_figures.targetProceeds, m_figures.targetMonths,
        [this](QWidget *dialog) { CenterForm(dialog); },
        [this](int context) { m_help->showTopic(context); });
    m_figures.targetProceeds = outcome.target;
    m_figures.targetMonths = outcome.months;
    if (!outcome.price)
        return;
    // The price needed goes into the desired price, and the worksheet
    // recalculates as when that field is left.
    auto *price = qobject_cast<NumericField *>(
        m_worksheet->control(figures::feeding(&SaleInputs::salesPrice)));
    price->setValue(*outcome.price);
    m_worksheet->CalcVDP(price);
}

void TfrmMain::MnuPlanChartClick(QObject *)
{
    m_chart->open();
}

void TfrmMain::MnuPlanOffersClick(QObject *sender)
{
    TfrmOffers::Hooks hooks;
    hooks.centerForm = [this](QWidget *dialog) { CenterForm(dialog); };
    hooks.help = [this](int context) { m_help->showTopic(context); };
    hooks.currentFigures = [this] { return m_figures.current(OffersFile::storedRows()); };
    hooks.loadFigures = [this, sender](const StoredValues &figures) {
        // The figures go in as a load puts them, and the worksheet
        // recalculates as after a reset; a failed recalculation takes the
        // error road with the figures in place.
        m_figures.put(figures);
        errors::guard(sender, [this, sender] { m_worksheet->CalcVDP(sender); });
        m_worksheet->control(figures::firstInput())->setFocus(Qt::OtherFocusReason);
    };
    hooks.print = [this](QWidget *over, const report::OfferTable &table) {
        m_reports->PrintOfferComparison(table, over);
    };
    TfrmOffers::openModal(this, offersFilePath(), hooks);
}

void TfrmMain::MnuPlanExportCsvClick(QObject *sender)
{
    // What the table holds is what the fields hold: a figure typed but not
    // yet left is worked out first, as leaving its field would.
    m_worksheet->CalcVDP(sender);
    csv::exportWorksheet(*m_worksheet, this);
}

void TfrmMain::MnuPlanSaleDetailsClick(QObject *)
{
    const std::optional<SaleDetails> details = TfrmSaleDetails::openModal(
        this, m_figures.saleDetails, [this](QWidget *dialog) { CenterForm(dialog); },
        [this](int context) { m_help->showTopic(context); });
    if (details)
        m_figures.saleDetails = *details;
}

void TfrmMain::MnuHelpContentsClick(QObject *)
{
    m_help->showContents();
}

void TfrmMain::MnuHelpDisclaimerClick(QObject *)
{
    TfrmDisclaim::openModal(this, [this](QWidget *dialog) { CenterForm(dialog); });
}

void TfrmMain::MnuHelpAboutClick(QObject *)
{
    TfrmAbout::openModal(this, [this](QWidget *dialog) { CenterForm(dialog); });
}

void TfrmMain::btnHelpClick(QObject *)
{
    m_help->showTopic(helpButtonTopic);
}

void TfrmMain::btnResetClick(QObject *)
{
    // At a fixed place from the window's outer top-left corner, as the reset
    // menu always opened.
    // A title bar taller than the usual (the one a Wayland client draws
    // itself) would put that place over the button: never above its foot.
    const QRect frame = frameGeometry();
    const int foot = btnReset->mapToGlobal(QPoint(0, btnReset->height())).y();
    mnuPopReset->popup(
        QPoint(frame.left() + btnReset->x() + 5, std::max(frame.top() + btnReset->y() + 70, foot)));
}

void TfrmMain::gotoChosenCalculator(QObject *)
{
    MainMenuLabelOn();
    EnableMnuCalcItems();
    AllowPrinting();
    btnReset->setEnabled(true);
    m_worksheet->control(figures::firstInput())->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::ResetCalculators(QObject *sender)
{
    if (sender && sender->objectName() == u"mnuResetThisZero")
        m_figures.valueSet = 0;
    else if (sender && sender->objectName() == u"mnuResetSamples")
        m_figures.valueSet = 1;
    else
        return;
    ApplyValueSet(sender);
}

void TfrmMain::ApplyValueSet(QObject *sender)
{
    m_figures.apply(m_figures.valueSet != 0 ? ValueSet::Sample : ValueSet::Zero);
    m_worksheet->CalcVDP(sender);
    m_worksheet->control(figures::firstInput())->setFocus(Qt::OtherFocusReason);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblMainMenu && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        lblMainMenu->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        runHandler(&TfrmMain::gotoChosenCalculator, lblMainMenu);
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::CenterForm(QWidget *dialog) const
{
    const QRect main = frameGeometry();
    const QRect own = dialog->frameGeometry();
    // Integer division truncates toward zero, as the placement rule wants.
    const int left = std::max(main.left() + (main.width() - own.width()) / 2, 0);
    const int top = std::max(main.top() + (main.height() - own.height()) / 2, 0);
    dialog->move(left, top);
}

void TfrmMain::AppOnException(QObject *, std::exception_ptr error)
{
    showErrorMessage(this, error);
}

QString TfrmMain::valueFilePath() const
{
    return m_sharedDataFolder + m_productFolder + QStringLiteral("vdl.ini");
}

QString TfrmMain::offersFilePath() const
{
    return m_sharedDataFolder + m_productFolder + QLatin1StringView(OffersFile::fileName);
}

void TfrmMain::commitData()
{
    errors::guard(this, [this] { SaveValueFile(); });
}

void TfrmMain::endOnRequest()
{
    if (std::exchange(m_endRequested, true))
        return;
    close();
    // Ends every event loop, a message's or a dialog's too: a logout or a
    // shutdown never waits for a box nobody may see. A failed save has
    // written its reason to the log already.
    QCoreApplication::quit();
}

void TfrmMain::LoadValueFile()
{
    m_figures.load();
}

void TfrmMain::SaveValueFile()
{
    const QString path = valueFilePath();
    if (!QDir().mkpath(m_sharedDataFolder + m_productFolder)) {
        throw Error(lcStore(), QStringLiteral("Unable to write to %1: its folder cannot be made")
                                   .arg(QDir::toNativeSeparators(path)));
    }
    const QString keptAs = m_figures.save();
    if (!keptAs.isEmpty())
        platform::showInformation(this, unreadableFileMessage(path, keptAs));
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The close goes ahead even when storing the figures fails: the error is
    // reported and this run's values are not kept.
    event->accept();
    errors::guard(this, [this] { FormClose(); });
}

bool TfrmMain::FormCloseQuery()
{
    return true;
}

void TfrmMain::FormClose()
{
    m_help->closeAll();
    SaveValueFile();
}

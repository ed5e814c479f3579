/*
 * A modal dialog that shows prepared report pages in a print preview widget, with toolbar commands
 * for printing, opening, saving, zooming, full screen and moving between pages. The constructor
 * builds the toolbar through addCommand, which also puts each action on the dialog so its key
 * works and command() can find it again by object name. The preview widget asks paint() to draw
 * m_pages whenever it lays the pages out. Its previewChanged signal, like zoom and page moves,
 * ends in updateControls, which refreshes the zoom label, the page spin box and the navigation
 * commands. Each command runs inside guarded, so a failure goes to the error handler instead of
 * unwinding through the event loop.
 */
#include "ReportPreview.h"

#include "Errors.h"
#include "Icons.h"
#include "ReportDialogs.h"
#include "ReportFile.h"
#include "ReportPainter.h"
#include "ScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The factor one Zoom In multiplies the zoom by and one Zoom Out divides it by: from 100 % one
// Zoom In gives 125 %, and a second gives 156 % (1.5625 rounded by updateControls).
constexpr double zoomStep = 1.25;

// The desktop theme's icon, else the one Qt's print support brings along,
// else our own picture, else a standard icon of the style.
QIcon themeIcon(const char *name, const char *builtIn, QStyle::StandardPixmap standard,
                const char *own = nullptr)
{
    const QString themeName = QString::fromLatin1(name);
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    if (builtIn) {
        QIcon icon;
        // Adds the 24 and 32 pixel pictures from the resource path of Qt's print preview dialog,
        // skipping a size the resources lack; if neither exists the icon stays null and the search
        // goes on.
        for (const char *size : {"24", "32"}) {
            const QString file =
                QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-%2.png")
                    .arg(QLatin1StringView(builtIn), QLatin1StringView(size));
            if (QFile::exists(file))
                icon.addFile(file);
        }
        if (!icon.isNull())
            return icon;
    }
    if (own)
        return QIcon(QString::fromLatin1(own));
    // SP_CustomBase serves here as "no standard icon", so the result is an empty icon.
    if (standard != QStyle::SP_CustomBase)
        return QApplication::style()->standardIcon(standard);
    return {}; // the button shows its text
}

} // namespace

// The pages are taken by value and kept in m_pages. The printer is held as a raw pointer and used
// by later commands, so it must outlive the dialog. Its page layout and full page setting are
// changed here.
ReportPreview::ReportPreview(ReportTemplate::Commands commands, QList<report::PreparedPage> pages,
                             QPrinter *printer, QWidget *parent)
    : QDialog(parent)
    , m_pages(std::move(pages))
    , m_printer(printer)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(1000, 750); // the size to come back to from maximized
    platform::fitToScreen(this);
    // Starts maximized; leaving full screen returns to maximized too, not to the 1000 by 750 size.
    setWindowState(Qt::WindowMaximized);

    m_printer->setPageLayout(report::letterLayout());
    // With full page the painter's origin is the paper's corner, which matches pageArea, where a
    // sheet takes the size of the full paper rectangle.
    m_printer->setFullPage(true);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbrPreview"));
    // Icons keep the toolbar narrow enough for small screens; the names are
    // in the tips, and every command has its key.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setIconSize(QSize(24, 24));
    m_view = new QPrintPreviewWidget(m_printer, this);
    m_view->setObjectName(QStringLiteral("pvwReport"));
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    // Stretch 1 gives the preview all the height the toolbar leaves.
    layout->addWidget(m_view, 1);

    // Print, Open/Save and page navigation exist only when the template's commands include them;
    // for the others command() returns nullptr.
    if (commands & ReportTemplate::Command::Print) {
        connect(addCommand("actPrint", QStringLiteral("&Print ..."), QKeySequence::Print,
                           themeIcon("document-print", "printer", QStyle::SP_CustomBase)),
                &QAction::triggered, this, &ReportPreview::print);
    }
    if (commands & ReportTemplate::Command::OpenSave) {
        connect(addCommand("actOpen", QStringLiteral("&Open ..."), QKeySequence::Open,
                           themeIcon("document-open", nullptr, QStyle::SP_DialogOpenButton)),
                &QAction::triggered, this, &ReportPreview::openReport);
        connect(addCommand("actSave", QStringLiteral("&Save ..."), QKeySequence::Save,
                           themeIcon("document-save", nullptr, QStyle::SP_DialogSaveButton)),
                &QAction::triggered, this, &ReportPreview::saveReport);
    }
    m_toolBar->addSeparator();

    QAction *zoomIn = addCommand("actZoomIn", QStringLiteral("Zoom &In"), QKeySequence::ZoomIn,
                                 themeIcon("zoom-in", "zoom-in", QStyle::SP_CustomBase));
    // Ctrl+= is taken as well as the standard Zoom In key; this replaces the shortcut addCommand
    // set, while the tip still names only the standard key.
    zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    // Each zoom command runs its change through zoom(), which then refreshes the percentage label.
    connect(zoomIn, &QAction::triggered, this,
            [this] { zoom([this] { m_view->zoomIn(zoomStep); }); });
    connect(addCommand("actZoomOut", QStringLiteral("Zoom &Out"), QKeySequence::ZoomOut,
                       themeIcon("zoom-out", "zoom-out", QStyle::SP_CustomBase)),
            &QAction::triggered, this, [this] { zoom([this] { m_view->zoomOut(zoomStep); }); });
    connect(addCommand(
                "actActualSize", QStringLiteral("&Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_0),
                themeIcon("zoom-original", nullptr, QStyle::SP_CustomBase, icons::actualSize)),
            &QAction::triggered, this, [this] { zoom([this] { m_view->setZoomFactor(1.0); }); });
    connect(addCommand("actPageWidth", QStringLiteral("Page &Width"),
                       QKeySequence(Qt::CTRL | Qt::Key_1),
                       themeIcon("zoom-fit-width", "zoom-fit-width", QStyle::SP_CustomBase)),
            &QAction::triggered, this, [this] { zoom([this] { m_view->fitToWidth(); }); });
    connect(addCommand("actWholePage", QStringLiteral("Whole Pa&ge"),
                       QKeySequence(Qt::CTRL | Qt::Key_2),
                       themeIcon("zoom-fit-best", "zoom-fit-page", QStyle::SP_CustomBase)),
            &QAction::triggered, this, [this] { zoom([this] { m_view->fitInView(); }); });
    m_zoom = new QLabel(m_toolBar);
    m_zoom->setObjectName(QStringLiteral("lblZoom"));
    // Sized for " 8888 % " so the toolbar keeps its layout as the zoom text grows or shrinks.
    m_zoom->setMinimumWidth(m_zoom->fontMetrics().horizontalAdvance(QStringLiteral(" 8888 % ")));
    m_zoom->setAlignment(Qt::AlignCenter);
    m_toolBar->addWidget(m_zoom);
    QAction *fullScreen =
        addCommand("actFullScreen", QStringLiteral("F&ull Screen"), QKeySequence(Qt::Key_F11),
                   themeIcon("view-fullscreen", nullptr, QStyle::SP_TitleBarMaxButton));
    fullScreen->setCheckable(true);
    // toggled also fires when m_leaveFullScreen or changeEvent unchecks the command, so
    // toggleFullScreen is the one place full screen is switched.
    connect(fullScreen, &QAction::toggled, this,
            [this](bool on) { guarded([this, on] { toggleFullScreen(on); }); });
    // In full screen Escape leaves it, and only the next Escape closes.
    m_leaveFullScreen = new QAction(QStringLiteral("Leave Full Screen"), this);
    m_leaveFullScreen->setObjectName(QStringLiteral("actLeaveFullScreen"));
    m_leaveFullScreen->setShortcutContext(Qt::WindowShortcut);
    m_leaveFullScreen->setEnabled(false);
    // Kept off the toolbar but added to the dialog so its key works. It stays disabled and keyless
    // until toggleFullScreen gives it Escape.
    addAction(m_leaveFullScreen);
    connect(m_leaveFullScreen, &QAction::triggered, fullScreen,
            [fullScreen] { fullScreen->setChecked(false); });

    if (commands & ReportTemplate::Command::PageNavigation) {
        m_toolBar->addSeparator();
        connect(addCommand("actFirstPage", QStringLiteral("&First Page"),
                           QKeySequence(Qt::CTRL | Qt::Key_Home),
                           themeIcon("go-first", "go-first", QStyle::SP_MediaSkipBackward)),
                &QAction::triggered, this, [this] { goToPage(1); });
        connect(addCommand("actPriorPage", QStringLiteral("P&rior Page"),
                           QKeySequence(Qt::Key_PageUp),
                           themeIcon("go-previous", "go-previous", QStyle::SP_ArrowBack)),
                &QAction::triggered, this, [this] { goToPage(m_view->currentPage() - 1); });
        auto *pageLabel = new QLabel(QStringLiteral(" Pag&e "), m_toolBar);
        m_pageNumber = new QSpinBox(m_toolBar);
        m_pageNumber->setObjectName(QStringLiteral("spnPageNumber"));
        m_pageNumber->setAccessibleName(QStringLiteral("Page number"));
        // valueChanged fires when typing ends (Enter or leaving the field), not at each digit, so
        // typing 12 does not first jump to page 1.
        m_pageNumber->setKeyboardTracking(false);
        // The "&e" in the label makes Alt+E put the focus on the spin box.
        pageLabel->setBuddy(m_pageNumber);
        m_pageCount = new QLabel(m_toolBar);
        m_pageCount->setObjectName(QStringLiteral("lblPageCount"));
        m_toolBar->addWidget(pageLabel);
        m_toolBar->addWidget(m_pageNumber);
        m_toolBar->addWidget(m_pageCount);
        // updateControls blocks this signal while it sets the value, so the spin box and goToPage
        // do not call each other in a loop.
        connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int page) { goToPage(page); });
        connect(addCommand("actNextPage", QStringLiteral("&Next Page"),
                           QKeySequence(Qt::Key_PageDown),
                           themeIcon("go-next", "go-next", QStyle::SP_ArrowForward)),
                &QAction::triggered, this, [this] { goToPage(m_view->currentPage() + 1); });
        connect(addCommand("actLastPage", QStringLiteral("&Last Page"),
                           QKeySequence(Qt::CTRL | Qt::Key_End),
                           themeIcon("go-last", "go-last", QStyle::SP_MediaSkipForward)),
                &QAction::triggered, this, [this] { goToPage(m_view->pageCount()); });
    }
    m_toolBar->addSeparator();
    // Escape closes by rejecting; in full screen toggleFullScreen moves Escape to
    // m_leaveFullScreen.
    connect(addCommand("actClose", QStringLiteral("&Close"), QKeySequence(Qt::Key_Escape),
                       themeIcon("window-close", nullptr, QStyle::SP_DialogCloseButton)),
            &QAction::triggered, this, &QDialog::reject);

    // The widget asks for the pages whenever it regenerates, and paint draws m_pages on the
    // printer it hands in.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paint);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updateControls);

    // Lays the pages out now so pageCount is known, then sets 100 % before the first
    // updateControls.
    m_view->updatePreview();
    m_view->setZoomFactor(1.0);
    updateControls();
}

ReportPreview::~ReportPreview() = default;

// The action is owned by the dialog, gets its key and tip from setCommandKey, and goes both on the
// toolbar and on the dialog, whose actions() command() searches.
QAction *ReportPreview::addCommand(const char *name, const QString &text, const QKeySequence &key,
                                   const QIcon &icon)
{
    auto *action = new QAction(icon, text, this);
    action->setObjectName(QString::fromLatin1(name));
    // The key works anywhere in the dialog's window, for example while the page spin box has the
    // focus.
    action->setShortcutContext(Qt::WindowShortcut);
    setCommandKey(action, key);
    m_toolBar->addAction(action);
    addAction(action); // reachable by its key when the toolbar is hidden too
    return action;
}

// The tip is the text without '&' and without a trailing " ...", followed by the key in native
// form: "&Print ..." with Ctrl+P gives "Print (Ctrl+P)", and an empty key gives just "Print".
void ReportPreview::setCommandKey(QAction *action, const QKeySequence &key)
{
    action->setShortcut(key);
    QString tip = action->text();
    tip.remove(QLatin1Char('&'));
    if (tip.endsWith(QStringLiteral(" ...")))
        tip.chop(4);
    if (!key.isEmpty())
        tip += QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText));
    action->setToolTip(tip);
}

// A linear search over the dialog's actions, which include the addCommand actions and
// m_leaveFullScreen. The comparison is exact, so letter case counts; nullptr when nothing matches.
QAction *ReportPreview::command(QStringView objectName) const
{
    for (QAction *action : actions()) {
        if (action->objectName() == objectName)
            return action;
    }
    return nullptr;
}

template <typename F> void ReportPreview::guarded(F &&action)
{
    // Nothing may unwind through the toolkit's event loop: what fails here
    // takes the error road, and the preview stays open.
    errors::guard(this, std::forward<F>(action));
}

// The slot for paintRequested; it runs while the widget regenerates, so a failure there is guarded
// too.
void ReportPreview::paint(QPrinter *printer)
{
    guarded([this, printer] { report::paintPages(*printer, m_pages); });
}

void ReportPreview::print()
{
    guarded([this] {
        // Every print starts from one collated copy of all pages.
        m_printer->setCopyCount(1);
        m_printer->setCollateCopies(true);
        m_printer->setPrintRange(QPrinter::AllPages);
        // Clears any page range a previous print dialog left behind.
        m_printer->setFromTo(0, 0);
        const int pageCount = int(m_pages.size());
        // When askPrintSettings returns false the command ends with nothing printed.
        if (!reportdialogs::askPrintSettings(*m_printer, pageCount, this))
            return;
        report::printReport(*m_printer, m_pages, m_view->currentPage());
    });
}

void ReportPreview::openReport()
{
    guarded([this] {
        const QString fileName = reportdialogs::openFileName(this);
        // An empty name ends the command with the shown report unchanged.
        if (fileName.isEmpty())
            return;
        // Only a file read whole and found sound replaces what is shown.
        m_pages = report::loadReportFile(fileName);
        // updatePreview runs paint again with the new pages; the view then goes back to page 1 and
        // the controls follow the new page count.
        m_view->updatePreview();
        m_view->setCurrentPage(1);
        updateControls();
    });
}

void ReportPreview::saveReport()
{
    guarded([this] {
        QString fileName = reportdialogs::saveFileName(this);
        if (fileName.isEmpty())
            return;
        // A name without a suffix gets the report suffix added, so "offer" becomes "offer." plus
        // that suffix; a name with any suffix, even another one, is kept as it is.
        if (QFileInfo(fileName).suffix().isEmpty())
            fileName += QLatin1Char('.') + QLatin1StringView(report::reportFileSuffix);
        report::saveReportFile(fileName, m_pages);
    });
}

// The page is clamped to 1 through pageCount, or to 1 when there are no pages: on a five-page
// report 0 goes to 1 and 9 goes to 5. Then it scrolls to the top of the sheet and refreshes the
// controls.
void ReportPreview::goToPage(int page)
{
    guarded([this, page] {
        m_view->setCurrentPage(qBound(1, page, qMax(1, m_view->pageCount())));
        showTopOfCurrentPage();
        updateControls();
    });
}

void ReportPreview::showEvent(QShowEvent *event)
{
    // The zero timer runs goToPage only after the event loop has handled the show, so the
    // maximized size is in place when it scrolls.
    QDialog::showEvent(event);
    // Once the window has its size, start at the top of the page, where the
    // report's title is, rather than in the middle of it.
    QTimer::singleShot(0, this, [this] { goToPage(m_view->currentPage()); });
}

QRectF ReportPreview::visiblePageArea() const
{
    // The QGraphicsView inside the preview widget; without one the area is empty.
    const auto *view = m_view->findChild<QGraphicsView *>();
    if (!view)
        return {};
    // The viewport's pixel rectangle mapped into scene coordinates and bounded, so it is in the
    // same units as pageArea.
    return view->mapToScene(view->viewport()->rect()).boundingRect();
}

QRectF ReportPreview::pageArea(int page) const
{
    const auto *view = m_view->findChild<QGraphicsView *>();
    if (!view || !view->scene())
        return {};
    // The preview keeps one top-level item per sheet, in page order.
    QList<QGraphicsItem *> sheets;
    for (QGraphicsItem *item : view->scene()->items(Qt::AscendingOrder)) {
        if (!item->parentItem())
            sheets.append(item);
    }
    // Page 0, a page past the count, or a scene with no sheets yet all give an empty rectangle.
    if (page < 1 || page > sheets.size())
        return {};
    // An item stands at the sheet's top-left corner; its bounds take in a
    // shadow around it. The scene counts the printer's pixels.
    const QSizeF paper = m_printer->pageLayout().fullRectPixels(m_printer->resolution()).size();
    return QRectF(sheets.at(page - 1)->scenePos(), paper);
}

// Moves the vertical bar so that the sheet's top edge sits margin pixels below the top of the
// viewport. Here top is that edge in viewport pixels: at 300 the bar moves down by 292, and a
// sheet starting above the view gives a negative top, so the bar moves up.
void ReportPreview::showTopOfCurrentPage()
{
    auto *view = m_view->findChild<QGraphicsView *>();
    const QRectF sheet = pageArea(m_view->currentPage());
    if (!view || sheet.isEmpty())
        return;
    const QRectF visible = visiblePageArea();
    if (sheet.height() <= visible.height())
        return;           // the whole sheet is in view already
    const int margin = 8; // pixels of the background above the sheet
    const int top = view->mapFromScene(QPointF(sheet.center().x(), sheet.top())).y();
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(bar->value() + top - margin);
}

// The change and the label refresh both run inside guarded, so a change that fails skips the
// refresh.
template <typename F> void ReportPreview::zoom(F &&change)
{
    guarded([this, &change] {
        change();
        updateControls();
    });
}

void ReportPreview::toggleFullScreen(bool on)
{
    // Escape belongs to leaving full screen while it lasts.
    const QKeySequence escape(Qt::Key_Escape);
    // The Close tip loses its key in full screen and gets it back afterwards.
    setCommandKey(command(u"actClose"), on ? QKeySequence() : escape);
    m_leaveFullScreen->setShortcut(on ? escape : QKeySequence());
    m_leaveFullScreen->setEnabled(on);
    // Leaving clears full screen and sets maximized, whatever the state was before full screen.
    if (on)
        setWindowState(windowState() | Qt::WindowFullScreen);
    else
        setWindowState((windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
}

void ReportPreview::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Full screen left some other way (the window manager's own key): the
    // command follows, and Escape closes again.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowFullScreen)) {
        // Unchecking emits toggled(false), so toggleFullScreen moves Escape back to Close. The
        // isChecked test also ends the chain, because toggleFullScreen's own setWindowState brings
        // another state change, and by then the command is unchecked.
        if (QAction *fullScreen = command(u"actFullScreen"); fullScreen && fullScreen->isChecked())
            fullScreen->setChecked(false);
    }
}

void ReportPreview::updateControls()
{
    // A zoom factor of 1.25 shows as "125 %".
    m_zoom->setText(QStringLiteral("%1 %").arg(qRound(m_view->zoomFactor() * 100)));
    // Without page navigation only the zoom label exists, so the update stops here.
    if (!m_pageNumber)
        return;
    const int count = m_view->pageCount();
    const int current = m_view->currentPage();
    {
        const QSignalBlocker block(m_pageNumber);
        // With no pages the range is 0 through 0 and the box shows 0; otherwise it is 1 through
        // count.
        m_pageNumber->setRange(count > 0 ? 1 : 0, count);
        m_pageNumber->setValue(current);
    }
    m_pageCount->setText(QStringLiteral(" of %1 ").arg(count));
    // These four actions exist whenever m_pageNumber does, as both are made in the same branch; on
    // a one-page report all four are disabled.
    command(u"actFirstPage")->setEnabled(current > 1);
    command(u"actPriorPage")->setEnabled(current > 1);
    command(u"actNextPage")->setEnabled(current < count);
    command(u"actLastPage")->setEnabled(current < count);
}

#pragma once

#include "PreparedPage.h"
#include "ReportTemplate.h"

#include <QDialog>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QSpinBox;
class QToolBar;

// The modal preview of a prepared report: opens maximized at 100 %, with a
// toolbar of the commands the report offers. Errors of its commands never
// leave it; they take the error road and the preview goes on.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(ReportTemplate::Commands commands, QList<report::PreparedPage> pages,
                  QPrinter *printer, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const QList<report::PreparedPage> &pages() const { return m_pages; }
    QPrintPreviewWidget *previewWidget() const { return m_view; }
    QToolBar *toolBar() const { return m_toolBar; }

    // The commands of the toolbar, by object name: actPrint, actOpen, actSave,
    // actZoomIn, actZoomOut, actActualSize, actPageWidth, actWholePage,
    // actFullScreen, actFirstPage, actPriorPage, actNextPage, actLastPage,
    // actClose, and actLeaveFullScreen (Escape in full screen, not on the
    // toolbar); nullptr for a command this report does not offer.
    QAction *command(QStringView objectName) const;

    // The commands themselves.
    void print();
    void openReport();
    void saveReport();
    void goToPage(int page);

    // What of the report the window shows, and where sheet `page` (from 1)
    // lies, both in the preview's scene coordinates.
    QRectF visiblePageArea() const;
    QRectF pageArea(int page) const;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showTopOfCurrentPage();
    QAction *addCommand(const char *name, const QString &text, const QKeySequence &key,
                        const QIcon &icon);
    // The command's key, and its tip naming it.
    static void setCommandKey(QAction *action, const QKeySequence &key);
    void paint(QPrinter *printer);
    void updateControls();
    void toggleFullScreen(bool on);
    template <typename F> void guarded(F &&action);
    template <typename F> void zoom(F &&change);

    QList<report::PreparedPage> m_pages;
    QPrinter *m_printer;
    QToolBar *m_toolBar = nullptr;
    QPrintPreviewWidget *m_view = nullptr;
    QSpinBox *m_pageNumber = nullptr;
    QLabel *m_pageCount = nullptr;
    QLabel *m_zoom = nullptr;
    QAction *m_leaveFullScreen = nullptr;
};

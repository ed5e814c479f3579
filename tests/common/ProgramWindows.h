#pragma once

#include "HelpViewer.h"
#include "NumericField.h"
#include "TfrmMain.h"
#include "Worksheet.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyCombination>
#include <QMenu>
#include <QTest>

#include <span>
#include <stdexcept>

// The program's windows besides the main window, each opened as a user opens
// it from the main window. A window added to the program is one row of
// programWindows(): the window tests (opens, takes the keyboard, closes, is
// placed where it belongs, on every platform) and the contrast test then
// cover it.
struct ProgramWindow
{
    enum class Kind {
        Modal,    // `open` returns once the window is closed
        Modeless, // `open` returns with the window open
        Popup,    // a menu
    };
    enum class Placement {
        OverMainWindow,   // centred over the main window
        UnderResetButton, // the reset menu: at its place under the toolbar button
        Maximized,
        AtThePointer,     // a pop-up menu: where it was asked for
        Anywhere,         // wherever the window system puts it
    };

    const char *name;
    Kind kind;
    Placement placement;
    // The key that closes the window; an empty combination where only the
    // window system closes it (the title bar's close button).
    QKeyCombination closeKey;
    void (*open)(TfrmMain &main);
};

namespace programwindows {

// The help the build compiles, for the windows that show it.
#ifdef VDL_HELP_FILE
inline QString helpFile()
{
    return QStringLiteral(VDL_HELP_FILE);
}
#endif

inline void trigger(TfrmMain &main, const char *command)
{
    auto *action = main.findChild<QAction *>(QLatin1StringView(command));
    if (!action || !action->isEnabled())
        qWarning("%s is missing or disabled", command);
    else
        action->trigger();
}

// Leaves a field as a user does, which recalculates and allows printing.
inline void leaveAField(TfrmMain &main)
{
    NumericField *price = main.worksheet()->field(u"edtVDPDesiredSalesPrice");
    price->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(price, Qt::Key_Tab);
}

inline void openPreview(TfrmMain &main, const char *command)
{
    leaveAField(main);
    trigger(main, command);
}

} // namespace programwindows

inline std::span<const ProgramWindow> programWindows()
{
    using K = ProgramWindow::Kind;
    using P = ProgramWindow::Placement;
    static const ProgramWindow windows[] = {
        {"About", K::Modal, P::OverMainWindow, Qt::Key_Escape,
         [](TfrmMain &main) { programwindows::trigger(main, "MnuHelpAbout"); }},
        {"Disclaimer", K::Modal, P::OverMainWindow, Qt::Key_Escape,
         [](TfrmMain &main) { programwindows::trigger(main, "MnuHelpDisclaimer"); }},
        {"information message", K::Modal, P::OverMainWindow, Qt::Key_Return,
         [](TfrmMain &main) {
             main.AppOnException(&main, std::make_exception_ptr(std::runtime_error("test")));
         }},
        {"Print Setup", K::Modal, P::Anywhere, Qt::Key_Escape,
         [](TfrmMain &main) { programwindows::trigger(main, "MnuFilePrintSetup"); }},
        {"net gain preview", K::Modal, P::Maximized, Qt::Key_Escape,
         [](TfrmMain &main) { programwindows::openPreview(main, "MnuFilePrint"); }},
        {"home inspection form preview", K::Modal, P::Maximized, Qt::Key_Escape,
         [](TfrmMain &main) { programwindows::openPreview(main, "mnuFormsInspection"); }},
        {"to-do list preview", K::Modal, P::Maximized, Qt::Key_Escape,
         [](TfrmMain &main) { programwindows::openPreview(main, "mnuFormsToDoListForMovers"); }},
        {"Target Price", K::Modal, P::OverMainWindow, Qt::Key_Escape,
         [](TfrmMain &main) {
             programwindows::leaveAField(main);
             programwindows::trigger(main, "mnuPlanTargetPrice");
         }},
        {"Net Proceeds Chart", K::Modeless, P::Anywhere, Qt::Key_Escape,
         [](TfrmMain &main) {
             programwindows::leaveAField(main);
             programwindows::trigger(main, "mnuPlanChart");
         }},
        {"Offers", K::Modal, P::OverMainWindow, Qt::Key_Escape,
         [](TfrmMain &main) { programwindows::trigger(main, "mnuPlanOffers"); }},
        {"Sale Details", K::Modal, P::OverMainWindow, Qt::Key_Escape,
         [](TfrmMain &main) { programwindows::trigger(main, "mnuPlanSaleDetails"); }},
#ifdef VDL_HELP_FILE
        {"help", K::Modeless, P::Anywhere, QKeyCombination(),
         [](TfrmMain &main) {
             main.helpViewer()->setHelpFile(programwindows::helpFile());
             programwindows::trigger(main, "MnuHelpContents");
         }},
#endif
        {"reset menu", K::Popup, P::UnderResetButton, Qt::Key_Escape,
         [](TfrmMain &main) {
             QWidget *focus = QApplication::focusWidget();
             QTest::keyClick(focus ? focus : &main, Qt::Key_R, Qt::ControlModifier);
         }},
        {"pop-up menu", K::Popup, P::AtThePointer, Qt::Key_Escape,
         [](TfrmMain &main) {
             NumericField *loan = main.worksheet()->field(u"edtVDPOriginalLoanAmount");
             loan->setFocus(Qt::TabFocusReason);
             // What the window system makes of the context-menu key.
             QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                       loan->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(loan, &menuKey);
         }},
    };
    return windows;
}

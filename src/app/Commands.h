#pragma once

class ButtonBar;
class QAction;
class QMenu;
class QToolButton;
class TfrmMain;

// Every command of the main window, made from the tables in Commands.cpp:
// the menu bar MnuMain, the pop-up menus MnuPopup and mnuPopReset, and the
// toolbar's speed buttons. Each table row names the control, its caption or
// hint, its picture, its initial state and the TfrmMain handler it calls;
// that is where to look to find what a menu item or button does.
namespace commands {

// The controls the window keeps for itself.
struct Controls
{
    QAction *MnuFilePrint = nullptr;
    QAction *mnuPopMain = nullptr;
    QAction *mnuPlanExportCsv = nullptr;
    QMenu *MnuPopup = nullptr;
    QMenu *mnuPopReset = nullptr;
    QToolButton *btnPrint = nullptr;
    QToolButton *btnReset = nullptr;
};

Controls build(TfrmMain &window, ButtonBar &buttonBar);

} // namespace commands

/*
 * Builds the main window's menu bar, its two pop-up menus and its toolbar buttons from the
 * constant tables below. build walks mainMenus in order and calls fill for each menu. fill adds a
 * separator for a row without objectName, the calculators submenu for the "mnuInternetTry" row,
 * and an action from makeAction for any other row. Every action and button calls its TfrmMain
 * handler through window.runHandler. Rows with a keep member write their control into the Controls
 * value that build returns.
 */
#include "Commands.h"

#include "Artwork.h"
#include "ButtonBar.h"
#include "Hints.h"
#include "Icons.h"
#include "TfrmMain.h"
#include "WebAddresses.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <span>

namespace commands {
namespace {

using Handler = void (TfrmMain::*)(QObject *sender);

// One menu row. The tables use aggregate initialization, so rows that leave out keep and keys give
// only five fields.
struct Item
{
    const char *objectName; // nullptr: a separator
    const char *caption;
    const char *icon; // nullptr: none
    bool enabled;
    Handler handler;
    // Pointer to a member of Controls. For example, the print row's &Controls::MnuFilePrint makes
    // makeAction store its action in controls.MnuFilePrint.
    QAction *Controls::*keep = nullptr; // where the window keeps it, if it does
    const char *keys = nullptr;         // its shortcut, in the portable text form
};

struct Menu
{
    const char *objectName;
    const char *caption;
    std::span<const Item> items;
};

// fill checks only objectName, so the other fields of a separator are never read.
constexpr Item separator{nullptr, nullptr, nullptr, true, nullptr, nullptr, nullptr};

// The print row starts disabled and is the only File row the window keeps.
constexpr Item fileItems[] = {
    {"MnuFilePrintSetup", "Print Setup ...", icons::printSetup, true, &TfrmMain::MnuFilePrintSetupClick},
    {"MnuFilePrint", "&Print Preview ...", icons::printPreview, false, &TfrmMain::Print, &Controls::MnuFilePrint},
    separator,
    {"MnuFileExit", "E&xit", icons::exit, true, &TfrmMain::MnuFileExitClick},
};

constexpr Item formsItems[] = {
    {"mnuFormsInspection", "&Home Inspection Form ...", icons::inspectionForm, true, &TfrmMain::PrintHomeInspectionForm},
    {"mnuFormsToDoListForMovers", "&To Do List for Movers ...", icons::todoList, true, &TfrmMain::PrintToDoList},
};

// Rows with a null caption take their text from the link table through captionOf, looked up by
// object name.
constexpr Item helpItems[] = {
    {"MnuHelpContents", "&Contents", icons::helpContents, true, &TfrmMain::MnuHelpContentsClick},
    separator,
    {"mnuWOSupport", nullptr, icons::support, true, &TfrmMain::GoOnline},
    {"mnuWOSuggestionBox", nullptr, icons::suggestion, true, &TfrmMain::GoOnline},
    separator,
    {"MnuHelpDisclaimer", "&Disclaimer ...", icons::disclaimer, true, &TfrmMain::MnuHelpDisclaimerClick},
    {"MnuHelpAbout", "&About ...", icons::about, true, &TfrmMain::MnuHelpAboutClick},
};

// The Online Resources menu: its links come from the link table, which keeps
// their captions and addresses; here they get their place and picture.
constexpr Item onlineItems[] = {
    {"mnuWOApplicationInformation", nullptr, icons::webInfo, true, &TfrmMain::GoOnline},
    {"mnuWOBlog", nullptr, icons::blog, true, &TfrmMain::GoOnline},
    {"mnuWOFreeware", nullptr, icons::utilities, true, &TfrmMain::GoOnline},
    separator,
    {"mnuWOFerncroft", nullptr, icons::brand, true, &TfrmMain::GoOnline},
    separator,
    {"mnuInternetTry", nullptr, icons::calculators, true, nullptr}, // the submenu
    separator,
    {"mnuWOCheckForUpdate", nullptr, icons::update, true, &TfrmMain::GoOnline},
};

// The seller's next questions, beyond the worksheet.
constexpr Item planItems[] = {
    {"mnuPlanTargetPrice", "&Target Price ...", icons::targetPrice, true,
     &TfrmMain::MnuPlanTargetPriceClick, nullptr, "Ctrl+T"},
    {"mnuPlanChart", "Net Proceeds &Chart ...", icons::chart, true, &TfrmMain::MnuPlanChartClick,
     nullptr, "Ctrl+G"},
    separator,
    {"mnuPlanOffers", "&Offers ...", icons::offers, true, &TfrmMain::MnuPlanOffersClick, nullptr,
     "Ctrl+O"},
    // Enabled by the first recalculation, as print preview is.
    {"mnuPlanExportCsv", "&Export Table as CSV ...", icons::exportCsv, false,
     &TfrmMain::MnuPlanExportCsvClick, &Controls::mnuPlanExportCsv},
    {"mnuPlanSaleDetails", "Sale &Details ...", icons::saleDetails, true,
     &TfrmMain::MnuPlanSaleDetailsClick},
};

// Menus appear on the bar in this order, since build adds them one after another.
constexpr Menu mainMenus[] = {
    {"MnuFile", "&File", fileItems},
    {"mnuForms", "&Real Estate Forms", formsItems},
    {"mnuInternet", "&Online Resources", onlineItems},
    {"MnuPlan", "&Plan", planItems},
    {"MnuHelp", "&Help", helpItems},
};

// "Main Menu" has no picture, starts disabled and is kept in controls.mnuPopMain.
constexpr Item popupItems[] = {
    {"mnuPopMain", "Main Menu", nullptr, false, &TfrmMain::gotoChosenCalculator, &Controls::mnuPopMain},
    separator,
    {"MnuPopDisclaimer", "&Disclaimer...", icons::disclaimer, true, &TfrmMain::MnuHelpDisclaimerClick},
    separator,
    {"MnuPopHelp", "Help", icons::help, true, &TfrmMain::btnHelpClick},
    separator,
    {"MnuPopExit", "E&xit", icons::exit, true, &TfrmMain::MnuFileExitClick},
};

// Both rows share one handler, which is passed the action that fired as its sender.
constexpr Item resetItems[] = {
    {"mnuResetThisZero", "&Reset to ZERO Values", nullptr, true, &TfrmMain::ResetCalculators},
    {"mnuResetSamples", "Reset to &Sample Values", nullptr, true, &TfrmMain::ResetCalculators},
};

// One toolbar button: left is its x position in the bar; its top and size come from ButtonBar.
struct Button
{
    const char *objectName;
    int left;
    const char *hint; // pop-up tip | status bar text
    const char *icon;
    Handler handler;
    QToolButton *Controls::*keep = nullptr;
};

// The first five buttons sit 25 pixels apart, from 4 to 104; Exit stands apart at 751. Only Print
// and Reset are kept.
constexpr Button buttons[] = {
    {"btnPrint", 4, "Print Preview| Display Print Preview ...", icons::printPreview, &TfrmMain::Print, &Controls::btnPrint},
    {"btnReset", 29, "Reset values| Reset values", icons::reset, &TfrmMain::btnResetClick, &Controls::btnReset},
    {"btnUpdate", 54, "Check for Update| Check for New Version ...", icons::update, &TfrmMain::GoOnline},
    {"btnAbout", 79, "About| Display About ...", icons::about, &TfrmMain::MnuHelpAboutClick},
    {"btnHelp", 104, "Help| Display Help ...", icons::help, &TfrmMain::btnHelpClick},
    {"btnExit", 751, "Close Vendalo ...| Close Vendalo ...", icons::exit, &TfrmMain::MnuFileExitClick},
};

// Tries the row's own caption first, then the link whose object name matches the row's. For
// example, "mnuWOBlog" gets the blog link's caption. A row found in neither, such as
// "mnuInternetTry", gets the calculators menu caption.
QString captionOf(const Item &item)
{
    if (item.caption)
        return QString::fromLatin1(item.caption);
    if (const web::WebLink *link = web::findWebLink(QString::fromLatin1(item.objectName)))
        return link->caption;
    return web::tryCalculatorsMenuCaption();
}

// Runs `handler` for `sender`; whatever it raises takes the program's one
// error route instead of unwinding through the toolkit.
void connectHandler(TfrmMain &window, QAction *action, Handler handler)
{
    // The window is the connection's context, so the connection ends when the window is destroyed.
    // The action is captured so the handler can be told which control fired.
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, action, handler] { window.runHandler(handler, action); });
}

QAction *makeAction(TfrmMain &window, const Item &item, Controls &controls)
{
    // The window, not the menu, owns the action.
    auto *action = new QAction(captionOf(item), &window);
    action->setObjectName(QLatin1StringView(item.objectName));
    if (item.icon)
        action->setIcon(art::icon(item.icon));
    action->setEnabled(item.enabled);
    if (item.keys)
        action->setShortcut(QKeySequence(QString::fromLatin1(item.keys), QKeySequence::PortableText));
    connectHandler(window, action, item.handler);
    // Only rows with keep are stored; all others are reachable only through their menu.
    if (item.keep)
        controls.*item.keep = action;
    return action;
}

// The submenu lists every link placed in TryCalculatorsMenu, in the link table's order. Each entry
// gets the same calculators picture and the GoOnline handler.
QMenu *tryCalculatorsMenu(TfrmMain &window, QWidget *parent)
{
    auto *menu = new QMenu(web::tryCalculatorsMenuCaption(), parent);
    menu->setObjectName(QStringLiteral("mnuInternetTry"));
    menu->setIcon(art::icon(icons::calculators));
    for (const web::WebLink &link : web::webLinks()) {
        if (link.place != web::Place::TryCalculatorsMenu)
            continue;
        auto *action = new QAction(link.caption, &window);
        action->setObjectName(link.objectName);
        action->setIcon(art::icon(icons::calculators));
        connectHandler(window, action, &TfrmMain::GoOnline);
        menu->addAction(action);
    }
    return menu;
}

// One Controls is shared by all menus, so each kept row fills its own member in it.
void fill(TfrmMain &window, QMenu *menu, std::span<const Item> items, Controls &controls)
{
    for (const Item &item : items) {
        if (!item.objectName)
            menu->addSeparator();
        else if (qstrcmp(item.objectName, "mnuInternetTry") == 0)
            menu->addMenu(tryCalculatorsMenu(window, menu));
        else
            menu->addAction(makeAction(window, item, controls));
    }
}

// The menu is only built here, not shown. Its parent is the window, which owns it.
QMenu *popupMenu(TfrmMain &window, const char *objectName, std::span<const Item> items,
                 Controls &controls)
{
    auto *menu = new QMenu(&window);
    menu->setObjectName(QLatin1StringView(objectName));
    fill(window, menu, items, controls);
    return menu;
}

} // namespace

// Every widget made here is owned by the window or by buttonBar. The returned Controls holds plain
// pointers into them.
Controls build(TfrmMain &window, ButtonBar &buttonBar)
{
    Controls controls;
    auto *bar = new QMenuBar(&window);
    bar->setObjectName(QStringLiteral("MnuMain"));
    for (const Menu &entry : mainMenus) {
        QMenu *menu = bar->addMenu(QString::fromLatin1(entry.caption));
        menu->setObjectName(QLatin1StringView(entry.objectName));
        fill(window, menu, entry.items, controls);
    }
    window.setMenuBar(bar);

    // Both pop-ups are built after the menu bar, into the same controls.
    controls.MnuPopup = popupMenu(window, "MnuPopup", popupItems, controls);
    controls.mnuPopReset = popupMenu(window, "mnuPopReset", resetItems, controls);

    for (const Button &entry : buttons) {
        auto *button = new QToolButton(&buttonBar);
        button->setObjectName(QLatin1StringView(entry.objectName));
        button->setGeometry(entry.left, ButtonBar::buttonTop, ButtonBar::buttonSize,
                            ButtonBar::buttonSize);
        button->setIcon(art::icon(entry.icon));
        // Pictures are drawn at 16 pixels whatever ButtonBar::buttonSize is.
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        const QString hint = QString::fromLatin1(entry.hint);
        // The full hint goes to the hints module. The tip and accessible name get only the short
        // part; the accessible description gets the long part without surrounding spaces.
        hints::setHint(button, hint);
        button->setToolTip(hints::shortPart(hint));
        button->setAccessibleName(hints::shortPart(hint));
        button->setAccessibleDescription(hints::longPart(hint).trimmed());
        const Handler handler = entry.handler;
        QObject::connect(button, &QToolButton::clicked, &window,
                         [&window, button, handler] { window.runHandler(handler, button); });
        if (entry.keep)
            controls.*entry.keep = button;
    }
    return controls;
}

} // namespace commands

#pragma once

#include "ModalRun.h"
#include "OfferComparison.h"
#include "OffersFile.h"
#include "ReportTemplates.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

// The Offers window: the offers the seller keeps, side by side, one column
// each, worked out as the worksheet works out its figures at each offer's own
// price, the best net proceeds at once in bold. It adds the worksheet's
// figures as a new offer, loads an offer into the worksheet (and closes),
// removes one after asking, and prints them. The offers live in offers.ini;
// every change is saved at once. A file that cannot be read is said so, and
// can be moved aside to start a new list.
//
// It knows nothing of the main window: the figures come and go through
// callbacks the shell gives it.
class TfrmOffers : public QDialog
{
    Q_OBJECT

public:
    static constexpr int helpContext = 220;
    static constexpr char caption[] = "Offers";
    // Wide enough for the longest amount the fields hold.
    static constexpr int columnWidth = 140;

    struct Hooks
    {
        // Places a dialog over the main window (the main window's CenterForm).
        std::function<void(QWidget *dialog)> centerForm;
        // Opens the help topic with this context number.
        std::function<void(int context)> help;
        // The worksheet's figures as an offer keeps them (OffersFile::storedRows()).
        std::function<StoredValues()> currentFigures;
        // Puts an offer's figures into the worksheet and recalculates it.
        std::function<void(const StoredValues &figures)> loadFigures;
        // Prints the comparison, its preview over `over`.
        std::function<void(QWidget *over, const report::OfferTable &table)> print;
    };

    // Has `mainWindow` repaint what is pending, shows the window modally over
    // it for the offers in `path`, and frees it when it closes.
    static void openModal(QWidget *mainWindow, const QString &path, const Hooks &hooks);
    // Tests drive the window in place of its modal run; empty restores exec().
    using RunFn = ModalRun<TfrmOffers>::Handler;
    static void setRunHandler(RunFn run) { ModalRun<TfrmOffers>::setHandler(std::move(run)); }

    TfrmOffers(const QString &path, Hooks hooks, QWidget *mainWindow = nullptr);

    const QList<Offer> &offers() const { return m_contents.offers; }
    // The offer whose column is selected; -1 when there is none.
    int selectedOffer() const;
    void selectOffer(int index);
    // The table as printed.
    report::OfferTable table() const;

    // The buttons' commands. Errors take the error road where the buttons
    // call them; called directly, they raise.
    void btnAddOfferClick();
    void btnLoadOfferClick();
    void btnRemoveOfferClick();
    void btnPrintOffersClick();
    void btnNewOfferListClick();

private:
    // Reads the file again and shows it, selecting the offer kept in
    // `section` (or the one selected before, or the first).
    void reload(const QString &section = {});
    void fillTable();
    void updateControls();
    QString suggestedName() const;
    QPushButton *addButton(const char *name, const QString &text, const QString &hint);

    OffersFile m_file;
    Hooks m_hooks;
    OffersFile::Contents m_contents;
    QList<int> m_best;
    QString m_keptAs; // where a damaged file was moved, to say so

    QLabel *lblOffersStatus = nullptr;
    QTableWidget *grdOffers = nullptr;
    QPushButton *btnAddOffer = nullptr;
    QPushButton *btnLoadOffer = nullptr;
    QPushButton *btnRemoveOffer = nullptr;
    QPushButton *btnPrintOffers = nullptr;
    QPushButton *btnNewOfferList = nullptr;
    QPushButton *btnClose = nullptr;
};

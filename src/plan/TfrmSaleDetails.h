#pragma once

#include "ModalRun.h"
#include "SaleDetails.h"

#include <QDialog>

#include <functional>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;

// Sale Details: the property's address, who the figures are prepared for and
// the day, which the net gain report prints in its header lines. The date is
// shown in the user's short date format with the full year; it is today's
// until another is chosen, and a report printed another day then prints that
// day's date. A date the user chose is kept. OK takes the texts after checking their length (a
// clear message on the error road otherwise, the dialog staying open); Cancel and Escape leave the
// details as they were.
class TfrmSaleDetails : public QDialog
{
    Q_OBJECT

public:
    static constexpr int helpContext = 240;
    static constexpr char caption[] = "Sale Details";

    using CenterFormFn = std::function<void(QWidget *dialog)>;
    using HelpFn = std::function<void(int context)>;

    // Shows the dialog modally over `mainWindow`, starting from `details`;
    // the details accepted, or nothing.
    static std::optional<SaleDetails> openModal(QWidget *mainWindow, const SaleDetails &details,
                                                const CenterFormFn &centerForm,
                                                const HelpFn &help = {});
    // Tests drive the dialog in place of its modal run; empty restores exec().
    using RunFn = ModalRun<TfrmSaleDetails>::Handler;
    static void setRunHandler(RunFn run) { ModalRun<TfrmSaleDetails>::setHandler(std::move(run)); }

    // A null date in `details` shows `today`.
    TfrmSaleDetails(const SaleDetails &details, const QDate &today, const HelpFn &help = {},
                    QWidget *mainWindow = nullptr);

    // The details as the fields hold them.
    SaleDetails details() const;

    // What OK and Enter do.
    void btnOKClick();

private:
    HelpFn m_help;
    // A day once chosen is kept; until then the details follow today.
    bool m_dateChosen = false;
    QLineEdit *edtPropertyAddress = nullptr;
    QLineEdit *edtPreparedFor = nullptr;
    QDateEdit *edtPreparedOn = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};

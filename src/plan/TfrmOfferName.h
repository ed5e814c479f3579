#pragma once

#include "ModalRun.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

// The small dialog that names a new offer: one field, which has the keyboard
// and starts with a suggestion selected, so typing replaces it; Enter or OK
// accepts a name the check takes, Escape or Cancel gives none. A name the
// check refuses takes the error road (its message says why) and the dialog
// stays open with the name selected.
class TfrmOfferName : public QDialog
{
    Q_OBJECT

public:
    // Raises UserError for a name that cannot be taken.
    using CheckFn = std::function<void(const QString &name)>;
    using HelpFn = std::function<void(int context)>;

    static constexpr char caption[] = "Add Offer";

    // Shows the dialog modally over `parent`; the name accepted, or nothing.
    static std::optional<QString> ask(QWidget *parent, const QString &suggestion,
                                      const CheckFn &check, const HelpFn &help = {});
    // Tests drive the dialog in place of its modal run; empty restores exec().
    using RunFn = ModalRun<TfrmOfferName>::Handler;
    static void setRunHandler(RunFn run) { ModalRun<TfrmOfferName>::setHandler(std::move(run)); }

    TfrmOfferName(const QString &suggestion, CheckFn check, HelpFn help = {},
                  QWidget *parent = nullptr);

    QString name() const;

    // What OK and Enter do.
    void btnOKClick();

private:
    CheckFn m_check;
    HelpFn m_help;
    QLineEdit *edtOfferName = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};

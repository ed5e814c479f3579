/*
 * Asks for the name of a new offer in a modal dialog. ask makes the dialog, hands it to ModalRun,
 * which runs it either with exec() or with a handler a test has set, and reads the name only when
 * the dialog was accepted. OK passes the text to the check before accepting; when the check
 * raises, accept() is never reached and the dialog stays open.
 */
#include "TfrmOfferName.h"

#include "Errors.h"
#include "Hints.h"
#include "OffersFile.h"
#include "TfrmOffers.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

std::optional<QString> TfrmOfferName::ask(QWidget *parent, const QString &suggestion,
                                          const CheckFn &check, const HelpFn &help)
{
    // The unique_ptr deletes the dialog on return, after its name has been read.
    const auto dialog = std::make_unique<TfrmOfferName>(suggestion, check, help, parent);
    ModalRun<TfrmOfferName>::run(*dialog);
    if (dialog->result() != QDialog::Accepted)
        return std::nullopt;
    return dialog->name();
}

TfrmOfferName::TfrmOfferName(const QString &suggestion, CheckFn check, HelpFn help, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_check(std::move(check))
    , m_help(std::move(help))
{
    setObjectName(QStringLiteral("frmOfferName"));
    setWindowTitle(QString::fromLatin1(caption));
    setModal(true);
    // The dialog shares the offers window's help context, so Help opens the same topic.
    hints::setHelpContext(this, TfrmOffers::helpContext);

    auto *label = new QLabel(QStringLiteral("&Name of the offer:"), this);
    label->setTextFormat(Qt::PlainText);
    edtOfferName = new QLineEdit(suggestion, this);
    edtOfferName->setObjectName(QStringLiteral("edtOfferName"));
    edtOfferName->setAccessibleName(QStringLiteral("Name of the offer"));
    hints::setHint(edtOfferName,
                   QStringLiteral("Type a name for these figures, such as the buyer's name, at "
                                  "most %1 characters.")
                       .arg(OffersFile::maxNameLength));
    // The hint doubles as the accessible description, so a screen reader speaks it too.
    edtOfferName->setAccessibleDescription(hints::hint(edtOfferName));
    // Room for a name of the longest length.
    edtOfferName->setMinimumWidth(edtOfferName->fontMetrics().horizontalAdvance(QString(32, u'M')));
    label->setBuddy(edtOfferName);

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK is what Enter presses.
    btnOK->setDefault(true);
    hints::setHint(btnOK, QStringLiteral("Keep the worksheet's figures as an offer of this name."));
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    hints::setHint(btnCancel, QStringLiteral("Close this window without adding an offer."));
    for (QPushButton *button : {btnOK, btnCancel})
        button->setAccessibleDescription(hints::hint(button));

    auto *layout = new QVBoxLayout(this);
    // A fixed size constraint sizes the dialog to its contents and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(edtOfferName);
    layout->addSpacing(6);
    layout->addWidget(buttons);

    connect(btnOK, &QPushButton::clicked, this,
            [this] { errors::guard(this, [this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    hints::installHelpKey(this, [this](int context) {
        if (m_help)
            m_help(context);
    });

    edtOfferName->setFocus(Qt::OtherFocusReason);
    // The suggestion starts selected, so the first key typed replaces it.
    edtOfferName->selectAll();
}

QString TfrmOfferName::name() const
{
    return edtOfferName->text();
}

void TfrmOfferName::btnOKClick()
{
    // Whatever the check says, the name stays selected for the next try.
    edtOfferName->setFocus(Qt::OtherFocusReason);
    edtOfferName->selectAll();
    // A refused name makes the check raise UserError, which skips accept() below; without a check
    // any name is accepted, an empty one included.
    if (m_check)
        m_check(name());
    accept();
}

/*
 * Edits the net gain report's header details: the property address, who it is prepared for and the
 * date. openModal builds the dialog with today's date from platform::now, runs it through ModalRun
 * and returns details() only when the dialog is accepted. The date field starts at the stored date
 * or today, and m_dateChosen records whether a date was stored or the user changed it. When
 * neither happened, details() returns a null date, so the report follows the day it is printed. OK
 * goes through btnOKClick, which checks both lengths before accepting.
 */
#include "TfrmSaleDetails.h"

#include "Errors.h"
#include "Hints.h"
#include "LocaleNumbers.h"
#include "Platform.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Lengths are measured with characterCount. When text runs over longest, the field gets focus with
// its text selected, then a UserError is thrown, so the guarded OK handler leaves the dialog open.
// With a limit of 60 and 65 characters typed, the message says at most 60 and this one has 65.
void checkLength(const QString &text, int longest, const QString &what, QLineEdit *field)
{
    const int length = characterCount(text);
    if (length <= longest)
        return;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    throw UserError(lcPlan(), QStringLiteral("%1 can be at most %2 characters long;\n"
                                             "this one has %3.")
                                  .arg(what)
                                  .arg(longest)
                                  .arg(length));
}

} // namespace

std::optional<SaleDetails> TfrmSaleDetails::openModal(QWidget *mainWindow,
                                                      const SaleDetails &details,
                                                      const CenterFormFn &centerForm,
                                                      const HelpFn &help)
{
    // Pending painting on the main window is finished before the modal run.
    if (mainWindow)
        mainWindow->repaint();
    const auto dialog =
        std::make_unique<TfrmSaleDetails>(details, platform::now().date(), help, mainWindow);
    if (centerForm)
        centerForm(dialog.get());
    ModalRun<TfrmSaleDetails>::run(*dialog);
    // Cancel, Escape and the close button all leave the result unaccepted, so the caller gets
    // nothing and keeps its details.
    if (dialog->result() != QDialog::Accepted)
        return std::nullopt;
    return dialog->details();
}

TfrmSaleDetails::TfrmSaleDetails(const SaleDetails &details, const QDate &today, const HelpFn &help,
                                 QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint)
    , m_help(help)
    , m_dateChosen(details.preparedOn.isValid())
{
    setObjectName(QStringLiteral("frmSaleDetails"));
    setWindowTitle(QString::fromLatin1(caption));
    setWindowModality(Qt::WindowModal);
    hints::setHelpContext(this, helpContext);

    edtPropertyAddress = new QLineEdit(details.address, this);
    edtPropertyAddress->setObjectName(QStringLiteral("edtPropertyAddress"));
    edtPropertyAddress->setAccessibleName(QStringLiteral("Property address"));
    hints::setHint(edtPropertyAddress,
                   QStringLiteral("Type the address of the house being sold, on one line, at "
                                  "most %1 characters. It heads the net gain report.")
                       .arg(SaleDetails::maxAddress));
    edtPreparedFor = new QLineEdit(details.preparedFor, this);
    edtPreparedFor->setObjectName(QStringLiteral("edtPreparedFor"));
    edtPreparedFor->setAccessibleName(QStringLiteral("Prepared for"));
    hints::setHint(edtPreparedFor,
                   QStringLiteral("Type the name of the person the report is for, at most %1 "
                                  "characters.")
                       .arg(SaleDetails::maxPreparedFor));
    // A null stored date shows today. m_dateChosen stays false in that case, so the shown date is
    // not returned.
    edtPreparedOn = new QDateEdit(details.preparedOn.isValid() ? details.preparedOn : today, this);
    edtPreparedOn->setObjectName(QStringLiteral("edtPreparedOn"));
    edtPreparedOn->setAccessibleName(QStringLiteral("Prepared on"));
    edtPreparedOn->setDisplayFormat(numbers::fullYearDateFormat(edtPreparedOn->locale()));
    edtPreparedOn->setCalendarPopup(true);
    hints::setHint(edtPreparedOn, QStringLiteral("Choose the day the report is prepared on; "
                                                 "today unless you choose another."));
    // Room for an address of the longest length most addresses have.
    edtPropertyAddress->setMinimumWidth(
        edtPropertyAddress->fontMetrics().horizontalAdvance(QString(48, u'x')));
    for (QWidget *field :
         {static_cast<QWidget *>(edtPropertyAddress), static_cast<QWidget *>(edtPreparedFor),
          static_cast<QWidget *>(edtPreparedOn)})
        field->setAccessibleDescription(hints::hint(field));

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    hints::setHint(btnOK, QStringLiteral("Keep these details for the net gain report."));
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    hints::setHint(btnCancel,
                   QStringLiteral("Close this window and keep the details as they were."));
    for (QPushButton *button : {btnOK, btnCancel})
        button->setAccessibleDescription(hints::hint(button));

    auto *form = new QFormLayout;
    const auto row = [&](const QString &text, QWidget *field) {
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(QStringLiteral("Property &address:"), edtPropertyAddress);
    row(QStringLiteral("Prepared &for:"), edtPreparedFor);
    row(QStringLiteral("Prepared &on:"), edtPreparedOn);
    auto *layout = new QVBoxLayout(this);
    // The dialog is fixed at the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(buttons);

    setTabOrder(edtPropertyAddress, edtPreparedFor);
    setTabOrder(edtPreparedFor, edtPreparedOn);
    setTabOrder(edtPreparedOn, btnOK);
    setTabOrder(btnOK, btnCancel);

    connect(btnOK, &QPushButton::clicked, this,
            [this] { errors::guard(this, [this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The signal is connected after the field gets its starting date, so only later changes, by
    // typing or from the calendar, count as chosen.
    connect(edtPreparedOn, &QDateEdit::dateChanged, this, [this] { m_dateChosen = true; });
    hints::installHelpKey(this, [this](int context) {
        if (m_help)
            m_help(context);
    });

    edtPropertyAddress->setFocus(Qt::OtherFocusReason);
    adjustSize();
}

SaleDetails TfrmSaleDetails::details() const
{
    // Without a chosen date a null QDate is returned in place of the date shown.
    return {edtPropertyAddress->text(), edtPreparedFor->text(),
            m_dateChosen ? edtPreparedOn->date() : QDate()};
}

void TfrmSaleDetails::btnOKClick()
{
    // The address is checked first, so when both are too long its message comes first and it gets
    // focus.
    checkLength(edtPropertyAddress->text(), SaleDetails::maxAddress,
                QStringLiteral("The property address"), edtPropertyAddress);
    checkLength(edtPreparedFor->text(), SaleDetails::maxPreparedFor,
                QStringLiteral("The name it is prepared for"), edtPreparedFor);
    // accept is reached only when neither check threw.
    accept();
}

/*
 * Builds and shows the About box: a fixed-size, application-modal dialog that stays on top, with
 * the product banner, a support mail link, the program icon, version and build-date lines,
 * ownership notices, and buttons that open the license text and close the box. openModal() makes a
 * new dialog on each call and points frmAbout at it until the dialog is destroyed after exec()
 * returns. An event filter catches clicks on the banner and the icon and sends them through a
 * hidden UrlLauncher to the product home page. The title, version and build-date texts are set
 * each time the box is shown, not in the constructor.
 */
#include "TfrmAbout.h"

#include "Artwork.h"
#include "BevelPanel.h"
#include "DialogFonts.h"
#include "Platform.h"
#include "ScreenFit.h"
#include "UrlLauncher.h"
#include "Version.h"
#include "WebAddresses.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>

// Points at the open dialog from openModal() until its destructor runs, and is null otherwise.
TfrmAbout *frmAbout = nullptr;

namespace {

// Serves both as the banner label's geometry and as the size asked of art::pixmap, so the picture
// and its label match.
constexpr QSize logoSize(438, 76);
constexpr QSize aboutIconSize(32, 32);
constexpr QSize buttonIconSize(16, 16);

} // namespace

void TfrmAbout::openModal(QWidget *mainWindow, const CenterFormFn &centerForm)
{
    // Repaints the main window at once, before exec() starts the dialog's own event loop.
    if (mainWindow)
        mainWindow->repaint();
    // The unique_ptr destroys the dialog when exec() returns, or if it throws, and the destructor
    // then clears frmAbout.
    std::unique_ptr<TfrmAbout> dialog(new TfrmAbout(centerForm));
    frmAbout = dialog.get();
    platform::tieToOwner(dialog.get(), mainWindow);
    dialog->exec();
}

// Made without a parent: openModal() ties it to the main window through platform::tieToOwner.
// CustomizeWindowHint with only the title hint leaves out the title bar's minimize, maximize and
// close buttons, so btnClose or Esc closes the box.
TfrmAbout::TfrmAbout(const CenterFormFn &centerForm)
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(clientWidth, clientHeight);
    setFont(dialogfonts::tahoma8());

    pnlGraphic = new BevelPanel(this);
    pnlGraphic->setObjectName(QStringLiteral("pnlGraphic"));
    pnlGraphic->setGeometry(3, 3, clientWidth - 6, 85);
    QPalette white = pnlGraphic->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlGraphic->setPalette(white);

    imgLogo = new QLabel(pnlGraphic);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(QRect(QPoint(2, 2), logoSize));
    // The dialog's device pixel ratio is passed so the banner is drawn at the screen's resolution.
    imgLogo->setPixmap(art::pixmap(art::banner, logoSize, devicePixelRatioF()));
    imgLogo->setToolTip(QStringLiteral("Click to visit our web site ..."));
    imgLogo->setCursor(Qt::PointingHandCursor);
    imgLogo->installEventFilter(this);

    urlSupport = new UrlLauncher(this);
    urlSupport->setObjectName(QStringLiteral("urlSupport"));
    urlSupport->setGeometry(13, 94, 133, 14);
    QFont link = dialogfonts::arial8();
    link.setUnderline(true);
    urlSupport->setFont(link);
    urlSupport->setText(QString::fromLatin1(web::supportAddress));
    urlSupport->setAddress(web::supportMailLink());
    urlSupport->setToolTip(QStringLiteral("Click here to request email support."));

    imgAboutIcon = new QLabel(this);
    imgAboutIcon->setObjectName(QStringLiteral("imgAboutIcon"));
    imgAboutIcon->setGeometry(QRect(QPoint(16, 121), aboutIconSize));
    imgAboutIcon->setPixmap(art::pixmap(art::programIcon, aboutIconSize, devicePixelRatioF()));
    imgAboutIcon->setCursor(Qt::PointingHandCursor);
    imgAboutIcon->installEventFilter(this);

    // label() only places the label; adjustSize() after setText() gives it the width of its text.
    lblTitle = label("lblTitle", 56, 116);
    lblTitle->setText(QStringLiteral("Vendalo"));
    lblTitle->adjustSize();
    lblVersion = label("lblVersion", 56, 132);
    lblCompileDate = label("lblCompileDate", 56, 148);

    lblCopyright = label("lblCopyright", 13, 196);
    lblCopyright->setText(web::ownershipNotice());
    lblRightsReserved = label("lblRightsReserved", 13, 212);
    lblRightsReserved->setText(
        QStringLiteral("All rights not granted by the license agreement are reserved worldwide."));
    lblProtection = label("lblProtection", 13, 228);
    lblProtection->setText(
        QStringLiteral("This program is protected by copyright law and international treaties."));
    for (QLabel *notice : {lblCopyright, lblRightsReserved, lblProtection})
        notice->adjustSize();

    btnShowLicense = new QPushButton(QStringLiteral("Read &License"), this);
    btnShowLicense->setObjectName(QStringLiteral("btnShowLicense"));
    btnShowLicense->setGeometry(230, 252, 103, 26);
    btnShowLicense->setIcon(art::icon(art::licenseButton));
    btnShowLicense->setIconSize(buttonIconSize);
    // With auto-default off, Enter still presses btnClose, the default button, even while the
    // license button has the focus.
    btnShowLicense->setAutoDefault(false);
    connect(btnShowLicense, &QPushButton::clicked, this, &TfrmAbout::btnShowLicenseClick);

    btnClose = new QPushButton(QStringLiteral("&OK"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(361, 252, 80, 26);
    btnClose->setIcon(art::icon(art::okButton));
    btnClose->setIconSize(buttonIconSize);
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAbout::btnCloseClick);

    urlAboutOnline = new UrlLauncher(this);
    urlAboutOnline->setObjectName(QStringLiteral("urlAboutOnline"));
    urlAboutOnline->hide();

    // Runs last, once every control exists, because it focuses btnClose and the centring callback
    // needs the dialog's final size.
    FormCreate(centerForm);
}

TfrmAbout::~TfrmAbout()
{
    // Clears the global only while it still points at this dialog.
    if (frmAbout == this)
        frmAbout = nullptr;
}

QLabel *TfrmAbout::label(const char *objectName, int left, int top)
{
    auto *l = new QLabel(this);
    l->setObjectName(QLatin1StringView(objectName));
    // Plain text shows any markup-like characters in the notices as they are.
    l->setTextFormat(Qt::PlainText);
    l->move(left, top);
    return l;
}

void TfrmAbout::FormCreate(const CenterFormFn &centerForm)
{
    btnClose->setFocus();
    // With an empty callback the dialog stays where the window system puts it.
    if (centerForm)
        centerForm(this);
}

void TfrmAbout::showEvent(QShowEvent *event)
{
    // FormShow() runs before the base class handles the event, so the labels have their texts on
    // every show.
    FormShow();
    QDialog::showEvent(event);
}

void TfrmAbout::FormShow()
{
    setWindowTitle(caption());
    lblVersion->setText(versionText());
    lblVersion->adjustSize();
    lblCompileDate->setText(QString::fromLatin1(compileDateText));
    lblCompileDate->adjustSize();
}

bool TfrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == imgLogo || watched == imgAboutIcon) &&
        event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *picture = static_cast<QWidget *>(watched);
        // Only a left-button release inside the picture counts, so pressing and then dragging off
        // it cancels the click; returning true keeps the event from the label.
        if (mouse->button() == Qt::LeftButton &&
            picture->rect().contains(mouse->position().toPoint())) {
            GoOnlineAbout(watched);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::GoOnlineAbout(QObject *sender)
{
    // Any other sender keeps the launcher's current address.
    if (sender == imgLogo || sender == imgAboutIcon)
        urlAboutOnline->setAddress(web::productHomePage());
    urlAboutOnline->click();
}

QString TfrmAbout::licensePath()
{
    // License.txt is looked for beside the executable, not in the working folder.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("License.txt"));
}

void TfrmAbout::btnShowLicenseClick()
{
    // Whether anything opened the document is not examined: a missing file or
    // a missing viewer is the desktop's to report.
    platform::openUrl(licensePath());
}

void TfrmAbout::btnCloseClick()
{
    // Closing the dialog ends exec() in openModal(), which then destroys it.
    close();
}

QString TfrmAbout::caption()
{
    // The leading space is part of the title.
    return QStringLiteral(" About ") + QLatin1StringView(productTitle);
}

QString TfrmAbout::versionText()
{
    return QStringLiteral("Version ") + QLatin1StringView(productVersion);
}

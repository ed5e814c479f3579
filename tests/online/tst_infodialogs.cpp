/*
 * Tests the About and Disclaimer dialogs: their texts, window flags, layout, links and lifetime.
 * initTestCase replaces the platform's information, open-address and beep handlers with recorders
 * into the test's fields. init resets those fields before each test, and cleanup checks after each
 * test that no message was shown and no dialog is left. openModal blocks in the dialog's modal
 * loop until the dialog closes, so modal tests first schedule an inspection with whileOpen; it
 * then runs inside that loop through the global frmAbout or frmDisclaim pointer. Other tests
 * construct a dialog directly and show it without a modal loop.
 */
#include "Platform.h"
#include "TfrmAbout.h"
#include "TfrmDisclaim.h"
#include "UrlLauncher.h"

#include "PaintCounter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {


// Runs `inspect` once the dialog designated by `global` is open in its modal
// loop, then closes the dialog whatever `inspect` found.
template <typename Dialog>
void whileOpen(Dialog *const &global, std::function<void(Dialog *)> inspect)
{
    // A zero-delay timer fires only once an event loop runs, which here is the modal loop inside
    // the openModal call that follows. `global` is captured by reference so it is read when the
    // timer fires, after openModal has set it, not when it is scheduled, when it may still be
    // null. Each call arms one inspection, so every openModal needs its own whileOpen first.
    QTimer::singleShot(0, [&global, inspect] {
        // A QPointer turns null if the dialog is deleted, for example when inspect clicks OK and
        // the dialog frees itself on closing. The guard then skips it instead of touching freed
        // memory.
        QPointer<Dialog> dialog = global;
        // The guard runs however inspect ends: normally, early through a failed QVERIFY, or by
        // throwing. Without it the modal loop would never end and the test would hang.
        const auto closeAfter = qScopeGuard([dialog] {
            if (dialog && dialog->isVisible())
                dialog->close();
        });
        inspect(dialog);
    });
}

// The same font with Liberation Sans, which stands for Arial and Tahoma.
QFont inLiberationSans(QFont font)
{
    // setFamilies replaces the whole family list, so sizes measured with this font do not depend
    // on which fonts the machine has installed.
    font.setFamilies({QStringLiteral("Liberation Sans")});
    return font;
}

// Removes every ampersand, since it only marks the access key and is not drawn; for example "Read
// &License" becomes "Read License".
QString withoutAccessKey(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The visible texts of one About showing; the defaulted == compares every field, so two showings
// can be checked in one comparison.
struct AboutTexts
{
    QString caption, title, version, compileDate, support;
    QStringList notice;
    bool operator==(const AboutTexts &) const = default;
};

AboutTexts textsOf(const TfrmAbout *about)
{
    auto text = [about](const char *name) {
        return about->findChild<QLabel *>(QLatin1StringView(name))->text();
    };
    return {about->windowTitle(),
            text("lblTitle"),
            text("lblVersion"),
            text("lblCompileDate"),
            text("urlSupport"),
            {text("lblCopyright"), text("lblRightsReserved"), text("lblProtection")}};
}

} // namespace

class TestInfoDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void aboutShowsTheSameTextsInAFreshWindowEachTime();
    void aboutTextsAreSetAtEveryShowing();
    void openerRepaintsPlacesAndFrees_data();
    void openerRepaintsPlacesAndFrees();
    void dialogWindowSettings_data();
    void dialogWindowSettings();
    void okButtonClosesTheDialog_data();
    void okButtonClosesTheDialog();
    void dialogIsNotLeftBehindWhenCreationFails();
    void pictureLinksOpenTheHomePageThroughTheLauncher_data();
    void pictureLinksOpenTheHomePageThroughTheLauncher();
    void supportLinkOpensAMailMessage();
    void readLicenseOpensTheFileBesideTheProgram();
    void licenseIsCopiedBesideTheProgram();
    void disclaimerKeepsItsDoubleBlanks();
    void controlsSitWhereTheyBelong_data();
    void controlsSitWhereTheyBelong();
    void textsFitTheirBoxes();

private:
    // Every address given to the open handler, in call order.
    QStringList m_opened;
    // Every text passed to the information handler; cleanup requires this to stay empty.
    QStringList m_messages;
    int m_beeps = 0;
    // What the open handler reports back, so a test can act as if nothing on the system could open
    // the address.
    bool m_openSucceeds = true;
};

void TestInfoDialogs::initTestCase()
{
    // Installed once for the whole run; the lambdas capture this, so cleanupTestCase must remove
    // them before the object goes.
    platform::setInformationHandler([this](QWidget *, const QString &text) { m_messages << text; });
    platform::setOpenUrlHandler([this](const QString &address) {
        m_opened << address;
        return m_openSucceeds;
    });
    platform::setBeepHandler([this] { ++m_beeps; });
}

void TestInfoDialogs::init()
{
    // Reset before each test and each data row, so counts such as m_beeps start from zero.
    m_opened.clear();
    m_messages.clear();
    m_beeps = 0;
    m_openSucceeds = true;
}

void TestInfoDialogs::cleanup()
{
    // The dialogs report nothing through message boxes of their own.
    QVERIFY(m_messages.isEmpty());
    // No dialog outlives its test.
    QVERIFY(!frmAbout);
    // Each opener must clear its global pointer once its dialog is gone, and also when creating
    // the dialog failed.
    QVERIFY(!frmDisclaim);
    // A dialog could outlive its cleared pointer, so the top-level widgets are searched by type as
    // well.
    const QWidgetList left = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(left.cbegin(), left.cend(), [](QWidget *w) {
        return qobject_cast<TfrmAbout *>(w) || qobject_cast<TfrmDisclaim *>(w);
    }));
}

void TestInfoDialogs::cleanupTestCase()
{
    // Empty handlers, so nothing is left calling into a destroyed test object.
    platform::setOpenUrlHandler({});
    platform::setBeepHandler({});
    platform::setInformationHandler({});
}

void TestInfoDialogs::aboutShowsTheSameTextsInAFreshWindowEachTime()
{
    QList<AboutTexts> seen;
    QList<QPointer<TfrmAbout>> dialogs;
    for (int showing = 0; showing < 2; ++showing) {
        // The inspection is scheduled again for each pass, because each timer fires only once.
        whileOpen<TfrmAbout>(frmAbout, [&](TfrmAbout *about) {
            QVERIFY(about);
            seen << textsOf(about);
            dialogs << about;
        });
        TfrmAbout::openModal(nullptr, {});
        QVERIFY(!frmAbout);
    }
    QCOMPARE(seen.size(), 2);
    // VDL_VERSION is joined to the literal by string concatenation; the leading space in the
    // caption is part of the expected text.
    QCOMPARE(seen.at(0).caption, QStringLiteral(" About Vendalo, " VDL_VERSION));
    QCOMPARE(seen.at(0).title, QStringLiteral("Vendalo"));
    QCOMPARE(seen.at(0).version, QStringLiteral("Version " VDL_VERSION));
    QCOMPARE(seen.at(0).compileDate, QStringLiteral("Compiled February 15, 2010"));
    QCOMPARE(seen.at(0).support, QStringLiteral("support@vendalo.example"));
    QVERIFY(seen.at(0).notice.at(0).contains(QLatin1String("Brantel Software")));
    QVERIFY(seen.at(1) == seen.at(0));
    // Each showing had a window of its own, freed when it closed.
    QVERIFY(!dialogs.at(0) && !dialogs.at(1));
}

// Shows that the texts are written each time the dialog is shown, not only when it is built:
// values changed while it is hidden are overwritten by the next show().
void TestInfoDialogs::aboutTextsAreSetAtEveryShowing()
{
    TfrmAbout about;
    auto *version = about.findChild<QLabel *>(QStringLiteral("lblVersion"));
    auto *compileDate = about.findChild<QLabel *>(QStringLiteral("lblCompileDate"));
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral(" About Vendalo, " VDL_VERSION));
    QCOMPARE(version->text(), QStringLiteral("Version " VDL_VERSION));
    about.hide();
    about.setWindowTitle(QStringLiteral("changed"));
    version->setText(QStringLiteral("changed"));
    compileDate->setText(QStringLiteral("changed"));
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral(" About Vendalo, " VDL_VERSION));
    QCOMPARE(version->text(), QStringLiteral("Version " VDL_VERSION));
    QCOMPARE(compileDate->text(), QStringLiteral("Compiled February 15, 2010"));
    about.hide();
}

void TestInfoDialogs::openerRepaintsPlacesAndFrees_data()
{
    QTest::addColumn<bool>("about");
    QTest::newRow("About") << true;
    QTest::newRow("Disclaimer") << false;
}

void TestInfoDialogs::openerRepaintsPlacesAndFrees()
{
    QFETCH(bool, about);
    PaintCounter mainWindow(nullptr, false);
    mainWindow.resize(300, 200);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QCoreApplication::processEvents();
    // Measured after the window is exposed and pending events are handled, so any later rise in
    // paints comes from the opener.
    const int paintsBefore = mainWindow.paints;

    QList<QWidget *> centred;
    int paintsAtCreation = -1;
    bool visibleWhenCentred = true;
    // Stands in for the placement callback and records its call. paints must already exceed
    // paintsBefore, proving the main window was repainted before the dialog was made. The dialog
    // must not yet be visible. The move to (123, 45) must survive until the dialog is shown, which
    // shows openModal does not place it again.
    auto centerForm = [&](QWidget *dialog) {
        centred << dialog;
        paintsAtCreation = mainWindow.paints;
        visibleWhenCentred = dialog->isVisible();
        dialog->move(123, 45);
    };
    QPoint shownAt;
    QWidget *shown = nullptr;
    bool parentless = false;
    // The dialog has no parent even though an opener was passed, yet it must still be modal to the
    // whole application.
    auto inspect = [&](QDialog *dialog) {
        QVERIFY(dialog);
        shown = dialog;
        shownAt = dialog->pos();
        parentless = !dialog->parent();
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QVERIFY(dialog->isModal());
    };
    if (about) {
        whileOpen<TfrmAbout>(frmAbout, inspect);
        TfrmAbout::openModal(&mainWindow, centerForm);
    } else {
        whileOpen<TfrmDisclaim>(frmDisclaim, inspect);
        TfrmDisclaim::openModal(&mainWindow, centerForm);
    }
    QVERIFY(paintsAtCreation > paintsBefore);   // repainted before the dialog was made
    QCOMPARE(centred, QList<QWidget *>{shown}); // placed once, at creation
    QVERIFY(!visibleWhenCentred);
    QCOMPARE(shownAt, QPoint(123, 45));
    QVERIFY(parentless);
}

void TestInfoDialogs::dialogWindowSettings_data()
{
    QTest::addColumn<bool>("about");
    QTest::newRow("About") << true;
    QTest::newRow("Disclaimer") << false;
}

// Checks a title bar with no close, menu, minimise, maximise or help buttons. Only About stays on
// top. Minimum and maximum both equal the size, so the border cannot be dragged.
void TestInfoDialogs::dialogWindowSettings()
{
    QFETCH(bool, about);
    std::unique_ptr<QDialog> dialog;
    if (about)
        dialog = std::make_unique<TfrmAbout>();
    else
        dialog = std::make_unique<TfrmDisclaim>();
    const Qt::WindowFlags flags = dialog->windowFlags();
    QCOMPARE(dialog->windowType(), Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button :
         {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        QVERIFY(!flags.testFlag(button));
    QCOMPARE(flags.testFlag(Qt::WindowStaysOnTopHint), about);
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QVERIFY(!dialog->parent());
    const QSize client = about ? QSize(452, 290) : QSize(363, 128);
    QCOMPARE(dialog->size(), client);
    QCOMPARE(dialog->minimumSize(), client); // fixed border
    QCOMPARE(dialog->maximumSize(), client);
    if (!about)
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Disclaimer"));
}

void TestInfoDialogs::okButtonClosesTheDialog_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<QString>("caption");
    QTest::newRow("About") << true << QStringLiteral("&OK");
    // The Disclaimer's caption keeps a leading space, so the two rows differ.
    QTest::newRow("Disclaimer") << false << QStringLiteral(" &OK");
}

void TestInfoDialogs::okButtonClosesTheDialog()
{
    QFETCH(bool, about);
    QFETCH(QString, caption);
    bool clicked = false;
    auto clickOk = [&](QDialog *dialog) {
        QVERIFY(dialog);
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnClose"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), caption);
        QVERIFY(!ok->icon().isNull());
        QVERIFY(ok->isDefault());
        QTest::mouseClick(ok, Qt::LeftButton);
        clicked = true;
        // After the click the dialog is already hidden, so whileOpen's guard has nothing left to
        // close.
        QVERIFY(!dialog->isVisible());
    };
    if (about) {
        whileOpen<TfrmAbout>(frmAbout, clickOk);
        TfrmAbout::openModal(nullptr, {});
    } else {
        whileOpen<TfrmDisclaim>(frmDisclaim, clickOk);
        TfrmDisclaim::openModal(nullptr, {});
    }
    QVERIFY(clicked);
}

void TestInfoDialogs::dialogIsNotLeftBehindWhenCreationFails()
{
    auto failingPlacement = [](QWidget *) {
        throw std::runtime_error("no place for it");
    };
    // The placement callback runs while the dialog is being created; openModal must pass the
    // exception on to its caller.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, TfrmAbout::openModal(nullptr, failingPlacement));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             TfrmDisclaim::openModal(nullptr, failingPlacement));
    // cleanup() checks that neither dialog nor its reference is left.
}

void TestInfoDialogs::pictureLinksOpenTheHomePageThroughTheLauncher_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("openSucceeds");
    QTest::newRow("banner") << QStringLiteral("imgLogo") << true;
    QTest::newRow("icon") << QStringLiteral("imgAboutIcon") << true;
    // Each picture is tried with the open handler succeeding and failing, giving four rows.
    QTest::newRow("banner, nothing opens it") << QStringLiteral("imgLogo") << false;
    QTest::newRow("icon, nothing opens it") << QStringLiteral("imgAboutIcon") << false;
}

void TestInfoDialogs::pictureLinksOpenTheHomePageThroughTheLauncher()
{
    QFETCH(QString, picture);
    QFETCH(bool, openSucceeds);
    m_openSucceeds = openSucceeds;
    TfrmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *image = about.findChild<QLabel *>(picture);
    auto *launcher = about.findChild<UrlLauncher *>(QStringLiteral("urlAboutOnline"));
    QVERIFY(image && launcher);
    QVERIFY(!launcher->isVisible());
    QVERIFY(!image->pixmap().isNull());
    QCOMPARE(image->cursor().shape(), Qt::PointingHandCursor);

    // A right click must open nothing; only the left button follows the link.
    QTest::mouseClick(image, Qt::RightButton);
    QVERIFY(m_opened.isEmpty());
    QTest::mouseClick(image, Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{QStringLiteral("http://www.vendalo.example/")});
    QCOMPARE(launcher->address(), QStringLiteral("http://www.vendalo.example/"));
    // A failed open costs exactly one beep and no message box, and the dialog stays open either
    // way.
    QCOMPARE(m_beeps, openSucceeds ? 0 : 1);
    QVERIFY(about.isVisible());
    about.hide();
}

// The support link looks like a web link: underlined and blue. A failed open beeps once, as the
// picture links do.
void TestInfoDialogs::supportLinkOpensAMailMessage()
{
    TfrmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *support = about.findChild<UrlLauncher *>(QStringLiteral("urlSupport"));
    QVERIFY(support);
    QCOMPARE(support->toolTip(), QStringLiteral("Click here to request email support."));
    QVERIFY(support->font().underline());
    QCOMPARE(support->palette().color(QPalette::WindowText), QColor(Qt::blue));

    QTest::mouseClick(support, Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{QStringLiteral("mailto:support@vendalo.example")});
    QCOMPARE(m_beeps, 0);
    m_openSucceeds = false;
    QTest::mouseClick(support, Qt::LeftButton);
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_beeps, 1);
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("imgLogo"))->toolTip(),
             QStringLiteral("Click to visit our web site ..."));
    about.hide();
}

void TestInfoDialogs::readLicenseOpensTheFileBesideTheProgram()
{
    QCOMPARE(TfrmAbout::licensePath(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/License.txt"));
    TfrmAbout about;
    about.show();
    auto *button = about.findChild<QPushButton *>(QStringLiteral("btnShowLicense"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Read &License"));
    QVERIFY(!button->icon().isNull());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{TfrmAbout::licensePath()});

    // Nothing to open it with: no message, no beep, the dialog stays open.
    m_openSucceeds = false;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_beeps, 0);
    QVERIFY(about.isVisible());
    about.hide();
}

void TestInfoDialogs::licenseIsCopiedBesideTheProgram()
{
    // Both paths come from build macros; the copy beside the program must match the source byte
    // for byte.
    QFile source(QStringLiteral(VDL_LICENSE_SOURCE));
    QFile beside(QStringLiteral(VDL_LICENSE_BESIDE_PROGRAM));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY2(beside.open(QIODevice::ReadOnly), qPrintable(beside.fileName()));
    const QByteArray text = source.readAll();
    QCOMPARE(beside.readAll(), text);
    QVERIFY(text.startsWith("MIT License\n\nCopyright (c) 2026 Brantel Software\n"));
}

void TestInfoDialogs::disclaimerKeepsItsDoubleBlanks()
{
    TfrmDisclaim disclaim;
    auto *text = disclaim.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(text);
    QCOMPARE(text->text(),
             QStringLiteral("While effort was made to ensure the accuracy of the results of "
                            "calculations performed by this software, there is NO WARRANTY,  "
                            "express or implied, for the accuracy or applicability of this "
                            "information to your particular financial question.  Consult your "
                            "financial advisor before making any financial decision."));
    // QString::count counts overlapping matches, so a run of three spaces would count twice; 2
    // means exactly two double blanks.
    QCOMPARE(text->text().count(QStringLiteral("  ")), 2);
    QVERIFY(text->wordWrap());
    QCOMPARE(text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    auto *ok = disclaim.findChild<QPushButton *>(QStringLiteral("btnClose"));
    QVERIFY(ok->isFlat());
    QCOMPARE(ok->font().families().value(0), QStringLiteral("MS Sans Serif"));
}

void TestInfoDialogs::controlsSitWhereTheyBelong_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<QString>("control");
    // A row with an empty size such as QRect(56, 116, 0, 0) checks only the top-left position.
    QTest::addColumn<QRect>("geometry"); // an empty size: sized by its text

    auto row = [](bool about, const char *control, QRect geometry) {
        QTest::addRow("%s %s", about ? "About" : "Disclaimer", control)
            << about << QString::fromLatin1(control) << geometry;
    };
    row(true, "pnlGraphic", QRect(3, 3, 446, 85));
    // Coordinates are relative to the parent, here pnlGraphic.
    row(true, "imgLogo", QRect(2, 2, 438, 76)); // inside the panel
    row(true, "urlSupport", QRect(13, 94, 133, 14));
    row(true, "imgAboutIcon", QRect(16, 121, 32, 32));
    row(true, "lblTitle", QRect(56, 116, 0, 0));
    row(true, "lblVersion", QRect(56, 132, 0, 0));
    row(true, "lblCompileDate", QRect(56, 148, 0, 0));
    row(true, "lblCopyright", QRect(13, 196, 0, 0));
    row(true, "lblRightsReserved", QRect(13, 212, 0, 0));
    row(true, "lblProtection", QRect(13, 228, 0, 0));
    row(true, "btnShowLicense", QRect(230, 252, 103, 26));
    row(true, "btnClose", QRect(361, 252, 80, 26));
    row(false, "Label1", QRect(6, 16, 349, 65));
    row(false, "btnClose", QRect(267, 96, 88, 24));
}

void TestInfoDialogs::controlsSitWhereTheyBelong()
{
    QFETCH(bool, about);
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    std::unique_ptr<QDialog> dialog;
    if (about)
        dialog = std::make_unique<TfrmAbout>();
    else
        dialog = std::make_unique<TfrmDisclaim>();
    dialog->show();
    auto *widget = dialog->findChild<QWidget *>(control);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    // QSize(0, 0) is empty, so text-sized labels compare pos() only; all other rows compare the
    // full geometry.
    if (geometry.size().isEmpty())
        QCOMPARE(widget->pos(), geometry.topLeft());
    else
        QCOMPARE(widget->geometry(), geometry);
    dialog->hide();
}

void TestInfoDialogs::textsFitTheirBoxes()
{
    for (bool about : {true, false}) {
        std::unique_ptr<QDialog> dialog;
        if (about)
            dialog = std::make_unique<TfrmAbout>();
        else
            dialog = std::make_unique<TfrmDisclaim>();
        dialog->show();
        const QRect client = dialog->rect();
        // Without Tahoma installed, the dialog's font must resolve to Liberation Sans.
        if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            QCOMPARE(QFontInfo(dialog->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(dialog->font().pixelSize(), 11);

        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            // Skipped because they have no text to measure.
            if (label->text().isEmpty())
                continue; // pictures and the hidden launcher
            const QString what = dialog->objectName() + QLatin1Char('.') + label->objectName();
            const QFontMetrics fm(inLiberationSans(label->font()));
            const QRect box = label->geometry();
            QVERIFY2(client.contains(box), qPrintable(what));
            if (label->wordWrap()) {
                // Word wrap is laid out in the label's width with a 10000-pixel-high limit, so the
                // resulting height is what the text really needs.
                const QRect needed =
                    fm.boundingRect(QRect(0, 0, box.width(), 10000),
                                    Qt::TextWordWrap | Qt::AlignHCenter, label->text());
                QVERIFY2(needed.height() <= box.height(), qPrintable(what));
            } else {
                QVERIFY2(fm.horizontalAdvance(label->text()) <= box.width(), qPrintable(what));
                // A single-line label must be at least one line high and no more than 16 pixels.
                QVERIFY2(fm.height() <= box.height() && box.height() <= 16, qPrintable(what));
            }
        }
        const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        for (const QPushButton *button : buttons) {
            const QString what = dialog->objectName() + QLatin1Char('.') + button->objectName();
            const QFontMetrics fm(inLiberationSans(button->font()));
            // The picture, the gap the style leaves after it, the text and
            // a frame of three pixels on either side.
            const int needed = button->iconSize().width() + 4 +
                               fm.horizontalAdvance(withoutAccessKey(button->text())) + 6;
            QVERIFY2(needed <= button->width(), qPrintable(what));
            QVERIFY2(client.contains(button->geometry()), qPrintable(what));
        }
        dialog->hide();
    }
}

// The moc include supplies the meta-object code for TestInfoDialogs, which is declared in this
// file.
QTEST_MAIN(TestInfoDialogs)
#include "tst_infodialogs.moc"

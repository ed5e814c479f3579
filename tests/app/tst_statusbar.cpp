/*
 * Each test gets a fresh StatusBar at the main window's width, sets the text of panel 1 and checks
 * what the panel shows. Text too wide for the panel must end in an ellipsis, with the whole text
 * kept as its tooltip and as its accessible description. Text that fits shows whole and has no
 * tooltip. Resizing the bar must redo this choice. The tip test sends tooltip help events to the
 * bar and checks which points raise a tip.
 */
#include "Figures.h"
#include "StatusBar.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

namespace {

// The longest hint of the worksheet, which the status bar must shorten.
QString longestHint()
{
    QString longest;
    for (const Figure &entry : figures::all()) {
        const QString hint = entry.hint ? QString::fromLatin1(entry.hint) : QString();
        // The strict comparison keeps the first of equally long hints, and an entry with no hint
        // counts as empty.
        if (hint.size() > longest.size())
            longest = hint;
    }
    return longest;
}

} // namespace

class TestStatusBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void longTextEndsInAnEllipsisWithTheWholeAsTip_data();
    void longTextEndsInAnEllipsisWithTheWholeAsTip();
    void tipShowsOverThePanel();

private:
    std::unique_ptr<StatusBar> m_bar;
};

void TestStatusBar::init()
{
    m_bar = std::make_unique<StatusBar>();
    m_bar->resize(788, StatusBar::barHeight); // as in the main window
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
}

void TestStatusBar::cleanup()
{
    // The tip is hidden before the bar goes, so a tip left from one test is not still visible when
    // the next test checks for one.
    QToolTip::hideText();
    m_bar.reset();
}

void TestStatusBar::longTextEndsInAnEllipsisWithTheWholeAsTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width"); // of the bar
    QTest::addColumn<bool>("cut");

    const QString hint = longestHint();
    // This pins down which text the "longest" rows use, so their expected cut values stay true.
    QVERIFY(hint.contains(QStringLiteral("6% is a typical amount")));
    QTest::newRow("welcome") << QString::fromUtf8(StatusBar::welcomeText) << 788 << false;
    QTest::newRow("short hint") << QStringLiteral(" Reset values") << 788 << false;
    QTest::newRow("longest worksheet hint") << hint << 788 << true;
    QTest::newRow("longest hint, wide bar") << hint << 2000 << false;
    QTest::newRow("version line, narrow bar") << StatusBar::versionText() << 400 << true;
    QTest::newRow("empty") << QString() << 788 << false;
}

void TestStatusBar::longTextEndsInAnEllipsisWithTheWholeAsTip()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, cut);
    // Other text is set first, so the shown text and tip must come from replacing earlier text,
    // not from a first set.
    m_bar->setPanelText(1, QStringLiteral("something before"));
    m_bar->resize(width, StatusBar::barHeight);
    m_bar->setPanelText(1, text);

    auto *panel = m_bar->findChild<QLabel *>(QStringLiteral("statusBarPanel1"));
    QVERIFY(panel);
    const QString shown = m_bar->shownText(1);
    QCOMPARE(panel->text(), shown);
    QCOMPARE(m_bar->panelText(1), text);
    // What is shown fits the panel.
    QVERIFY2(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width(),
             qPrintable(shown));
    const QChar ellipsis(0x2026);
    if (cut) {
        QVERIFY2(shown.endsWith(ellipsis), qPrintable(shown));
        // With its ellipsis dropped, the shown text must be the start of the whole text, and more
        // than 20 characters of it must survive.
        QVERIFY(text.startsWith(shown.chopped(1)));
        QVERIFY(shown.size() > 20);
        QCOMPARE(panel->toolTip(), text);
        // A screen reader gets the whole of it as the panel's description.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(panel);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Description), text);
    } else {
        QCOMPARE(shown, text);
        QVERIFY(panel->toolTip().isEmpty());
    }

    // The bar at its other width shows the text again, cut or whole as it needs.
    m_bar->resize(width == 788 ? 2000 : 788, StatusBar::barHeight);
    const bool cutNow = m_bar->shownText(1) != text;
    QCOMPARE(panel->toolTip(), cutNow ? text : QString());
    QCOMPARE(m_bar->panelText(1), text);
}

void TestStatusBar::tipShowsOverThePanel()
{
    const QString hint = longestHint();
    m_bar->setPanelText(1, hint);
    QVERIFY(m_bar->shownText(1) != hint);
    // At the bar's width of 788, this point is taken as lying over panel 1.
    const QPoint overPanel(400, 9);
    QHelpEvent over(QEvent::ToolTip, overPanel, m_bar->mapToGlobal(overPanel));
    QApplication::sendEvent(m_bar.get(), &over);
    // QTRY lets the event loop run until the tip appears.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), hint);

    // Over the link panel there is no such tip.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    const QPoint overLink(60, 9);
    QHelpEvent overLinkEvent(QEvent::ToolTip, overLink, m_bar->mapToGlobal(overLink));
    QApplication::sendEvent(m_bar.get(), &overLinkEvent);
    // QTRY cannot show that something never appears, so a fixed wait gives a tip time to show
    // before checking that none did.
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"

// Every window of the program opens, takes the keyboard, closes from the
// keyboard and stands where it belongs, on each platform the tests run on:
// offscreen, and Wayland in the run named tst_windows_wayland. Under Wayland
// the compositor places top-level windows and the program cannot know where;
// there the positions the program computes must be on screen, its dialogs
// must be tied to the main window for the compositor to place them over it,
// and menus, which the program places against their window, must be where
// they belong relative to it.

#include "ProgramWindows.h"
#include "ShellFixture.h"
#include "StartMainWindow.h"
#include "TfrmMain.h"
#include "WindowSystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool onWayland()
{
    return QGuiApplication::platformName() == QLatin1StringView("wayland");
}

} // namespace

class TestWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowTakesTheKeyboardAndClosesFromIt();
    void everyWindowOpensTakesTheKeyboardAndCloses_data();
    void everyWindowOpensTakesTheKeyboardAndCloses();

private:
    QWidget *findOpened(const ProgramWindow &window) const;
    QStringList exercise(const ProgramWindow &window, QWidget *opened);
    QString placement(const ProgramWindow &window, QWidget *opened) const;

    QTemporaryDir m_config;
    std::unique_ptr<TfrmMain> m_main;
};

void TestWindows::initTestCase()
{
    QVERIFY(m_config.isValid());
    QVERIFY(installWindowShell(m_config.path()));
}

void TestWindows::init()
{
    m_main = startMainWindow();
    QVERIFY(m_main);
    // Away from the screen's corner, where a placement shows. Under Wayland
    // the window stays where the compositor put it, which the program never
    // learns: there its position is the top-left corner for Qt.
    if (!onWayland())
        m_main->move(60, 40);
}

void TestWindows::cleanup()
{
    if (m_main)
        m_main->close();
    m_main.reset();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            qWarning("%s was left open", qPrintable(describe(w)));
            w->close();
        }
    }
}

void TestWindows::mainWindowTakesTheKeyboardAndClosesFromIt()
{
    QCOMPARE(QGuiApplication::focusWindow(), m_main->windowHandle());
    QWidget *first = QApplication::focusWidget();
    QVERIFY(first && m_main->isAncestorOf(first));
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != first);
    QVERIFY(m_main->isAncestorOf(QApplication::focusWidget()));

    // File, Exit, by their underlined letters.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
    QTRY_VERIFY(!m_main->isVisible());
}

void TestWindows::everyWindowOpensTakesTheKeyboardAndCloses_data()
{
    QTest::addColumn<int>("index");
    const auto windows = programWindows();
    for (qsizetype i = 0; i < qsizetype(windows.size()); ++i)
        QTest::newRow(windows[i].name) << int(i);
}

QWidget *TestWindows::findOpened(const ProgramWindow &window) const
{
    switch (window.kind) {
    case ProgramWindow::Kind::Popup:
        return QApplication::activePopupWidget();
    case ProgramWindow::Kind::Modal:
        return QApplication::activeModalWidget();
    case ProgramWindow::Kind::Modeless:
        break;
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != m_main.get() && w->isVisible() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip)
            return w;
    }
    return nullptr;
}

QString TestWindows::placement(const ProgramWindow &window, QWidget *opened) const
{
    const QRect screen = m_main->screen()->geometry();
    const QRect frame = opened->frameGeometry();
    // Where a top-level window stands is the compositor's choice under
    // Wayland, and the program never learns it; menus it places against
    // their window there too.
    const bool placedByProgram = window.kind == ProgramWindow::Kind::Popup || !onWayland();
    // Positions the program asks for are on screen: a menu whole, a window's
    // corner (the window system fits its size).
    const bool onScreen = window.kind == ProgramWindow::Kind::Popup
                              ? screen.contains(frame)
                              : screen.contains(frame.topLeft());
    if (placedByProgram && !onScreen)
        return QStringLiteral("off the screen %1: %2").arg(rect(screen), rect(frame));

    switch (window.placement) {
    case ProgramWindow::Placement::OverMainWindow: {
        // The compositor of a Wayland session places a dialog over the
        // window it belongs to; elsewhere the program centres it.
        QWindow *parent = opened->windowHandle()->transientParent();
        if (parent != m_main->windowHandle())
            return QStringLiteral("not tied to the main window but to %1")
                .arg(parent ? parent->objectName() : QStringLiteral("nothing"));
        if (placedByProgram) {
            // Within the few pixels a frame the window system adds when the
            // dialog shows can move it.
            const QPoint off = frame.center() - m_main->frameGeometry().center();
            if (qAbs(off.x()) > 4 || qAbs(off.y()) > 4)
                return QStringLiteral("not centred over the main window %1: %2")
                    .arg(rect(m_main->frameGeometry()), rect(frame));
        }
        break;
    }
    case ProgramWindow::Placement::UnderResetButton: {
        // Against the main window's outer corner, on every platform: menus
        // are placed against their window, under Wayland too. Where the title
        // bar is taller than that place allows for (the one a Wayland client
        // draws itself), at the foot of the button instead.
        auto *button = m_main->findChild<QToolButton *>(QStringLiteral("btnReset"));
        const QRect under(button->mapToGlobal(QPoint(0, 0)), button->size());
        const QPoint corner = m_main->frameGeometry().topLeft();
        const QPoint expected(corner.x() + 29 + 5, std::max(corner.y() + 4 + 70, under.bottom() + 1));
        if (opened->pos() != expected)
            return QStringLiteral("at %1,%2 from the main window's corner")
                .arg(opened->pos().x() - corner.x())
                .arg(opened->pos().y() - corner.y());
        if (frame.top() < under.bottom() || frame.left() < under.left() ||
            frame.left() > under.right())
            return QStringLiteral("not under its button %1: %2").arg(rect(under), rect(frame));
        break;
    }
    case ProgramWindow::Placement::Maximized:
        if (!(opened->windowState() & Qt::WindowMaximized))
            return QStringLiteral("not maximized");
        break;
    case ProgramWindow::Placement::AtThePointer:
    case ProgramWindow::Placement::Anywhere:
        break;
    }
    return {};
}

QStringList TestWindows::exercise(const ProgramWindow &window, QWidget *opened)
{
    QStringList problems;
    QPointer<QWidget> guard(opened);
    if (window.kind == ProgramWindow::Kind::Popup) {
        auto *menu = qobject_cast<QMenu *>(opened);
        if (!menu)
            return {QStringLiteral("%1 is no menu").arg(describe(opened))};
        QTest::keyClick(menu, Qt::Key_Down);
        if (!menu->activeAction())
            problems << QStringLiteral("the menu did not answer the arrow key");
    } else {
        // The compositor (or the program, where it may) makes it the window
        // the keyboard types into.
        if (!QTest::qWaitFor([&] {
                return guard && QGuiApplication::focusWindow() == guard->windowHandle();
            })) {
            problems << QStringLiteral("never took the keyboard; it went to %1")
                            .arg(QGuiApplication::focusWindow()
                                     ? QGuiApplication::focusWindow()->objectName()
                                     : QStringLiteral("no window"));
        }
        QWidget *focus = QApplication::focusWidget();
        if (!focus || (focus != opened && !opened->isAncestorOf(focus)))
            problems << QStringLiteral("the keyboard focus is on %1").arg(describe(focus));
    }

    if (window.placement == ProgramWindow::Placement::Maximized)
        (void)QTest::qWaitFor([&] { return guard && guard->isMaximized(); });
    const QString misplaced = placement(window, opened);
    if (!misplaced.isEmpty())
        problems << misplaced;

    if (window.closeKey.key() == Qt::Key_unknown) {
        opened->close(); // the title bar's close button
    } else {
        QWidget *target = window.kind == ProgramWindow::Kind::Popup ? opened
                                                                    : QApplication::focusWidget();
        if (target)
            QTest::keyClick(target, window.closeKey.key(), window.closeKey.keyboardModifiers());
        if (!QTest::qWaitFor([&] { return !guard || !guard->isVisible(); })) {
            problems << QStringLiteral("did not close from the keyboard");
            if (guard)
                guard->close(); // so that a modal wait ends
        }
    }
    if (!QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }))
        problems << QStringLiteral("did not close");
    return problems;
}

namespace {

// Faults of the program that this test has found and that are not mended
// yet, each as the exact problem its window shows. The test expects them to
// fail, so that a mended one shows as an unexpected pass (remove its row
// then) and any other problem of the same window still fails.
struct KnownFault
{
    const char *window;
    bool waylandOnly;
    const char *problem;
    const char *why;
};

// Faults of the program this test knows of, each still failing where it is
// listed (and only there); none now.
constexpr KnownFault knownFaults[] = {
    {nullptr, false, nullptr, nullptr},
};

} // namespace

void TestWindows::everyWindowOpensTakesTheKeyboardAndCloses()
{
    QFETCH(int, index);
    const ProgramWindow &window = programWindows()[index];

    // Looked for from a timer, which also runs inside the modal wait of a
    // modal window; once found, it is tried and closed from there.
    QStringList problems{QStringLiteral("never opened")};
    QString opened;
    bool done = false;
    QTimer poll;
    poll.setInterval(20);
    QElapsedTimer waited;
    waited.start();
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *found = findOpened(window);
        if (!found) {
            if (waited.elapsed() > 10000) {
                poll.stop();
                done = true;
            }
            return;
        }
        poll.stop();
        opened = describe(found);
        problems = exercise(window, found);
        done = true;
    });
    poll.start();
    window.open(*m_main);
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);

    for (const KnownFault &known : knownFaults) {
        if (qstrcmp(known.window, window.name) != 0 || (known.waylandOnly && !onWayland()))
            continue;
        const auto found = std::find_if(problems.begin(), problems.end(), [&](const QString &p) {
            return p.startsWith(QLatin1StringView(known.problem));
        });
        QEXPECT_FAIL("", known.why, Continue);
        QVERIFY2(found == problems.end(), known.problem);
        if (found != problems.end())
            problems.erase(found);
    }
    QVERIFY2(problems.isEmpty(),
             qPrintable(opened + QStringLiteral(": ") + problems.join(QStringLiteral("; "))));

    // The compositor hands the keyboard back to the main window. (Offscreen
    // nothing does: there is no window manager.)
    if (onWayland())
        QTRY_COMPARE(QGuiApplication::focusWindow(), m_main->windowHandle());
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"

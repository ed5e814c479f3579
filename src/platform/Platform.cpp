#include "Platform.h"

#include "ScreenFit.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

namespace platform {
namespace {

InformationFn &informationHandler()
{
    static InformationFn handler;
    return handler;
}

YesNoFn &yesNoHandler()
{
    static YesNoFn handler;
    return handler;
}

ClockFn &clock()
{
    static ClockFn fn;
    return fn;
}

ScreenWidthFn &screenWidthProvider()
{
    static ScreenWidthFn fn;
    return fn;
}

OpenUrlFn &openUrlHandler()
{
    static OpenUrlFn fn;
    return fn;
}

BeepFn &beepHandler()
{
    static BeepFn fn;
    return fn;
}

// The text with its line breaks in the one form a label knows.
QString informationText(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

// A message box breaks its text again wherever it is wider than half the
// screen, which leaves a message written in short lines with single words on
// lines of their own. The text's label is made wide enough for its longest
// line as written, as far as the screen allows.
void keepWrittenLines(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label || label->textFormat() == Qt::RichText)
        return;
    const QFontMetrics metrics(label->font());
    int longest = 0;
    for (const QString &line : box.text().split(QLatin1Char('\n')))
        longest = qMax(longest, metrics.horizontalAdvance(line));
    // What the box needs beside the text: its icon, margins and spacing.
    box.layout()->activate();
    const int besides = box.layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
    const QMargins frame = windowFrameMargins(&box);
    const int room = availableScreenArea(&box).width() - frame.left() - frame.right() - besides;
    const QMargins inside = label->contentsMargins();
    const int needed = longest + 2 * label->margin() + inside.left() + inside.right() + 2;
    label->setMinimumWidth(qMax(0, qMin(needed, room)));
}

} // namespace

bool openUrl(const QString &address)
{
    if (openUrlHandler())
        return openUrlHandler()(address);
    const QUrl url = address.contains(QLatin1String("://")) || address.startsWith(QLatin1String("mailto:"))
                         ? QUrl(address)
                         : QUrl::fromLocalFile(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void setOpenUrlHandler(OpenUrlFn handler)
{
    openUrlHandler() = std::move(handler);
}

void beep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void setBeepHandler(BeepFn handler)
{
    beepHandler() = std::move(handler);
}

void returnKeyboard(QWidget *opener)
{
    if (opener)
        opener->window()->activateWindow();
}

void showInformation(QWidget *parent, const QString &text)
{
    if (informationHandler()) {
        informationHandler()(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), informationText(text),
                    QMessageBox::Ok, parent);
    // A message may name a file the user chose: its name is shown as it
    // stands, never taken for rich text that could load a picture.
    box.setTextFormat(Qt::PlainText);
    keepWrittenLines(box);
    box.exec();
}

bool askYesNo(QWidget *parent, const QString &question)
{
    if (yesNoHandler())
        return yesNoHandler()(parent, question);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), informationText(question),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    keepWrittenLines(box);
    const bool yes = box.exec() == QMessageBox::Yes;
    returnKeyboard(parent);
    return yes;
}

void setYesNoHandler(YesNoFn handler)
{
    yesNoHandler() = std::move(handler);
}

void setInformationHandler(InformationFn handler)
{
    informationHandler() = std::move(handler);
}

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setClock(ClockFn fn)
{
    clock() = std::move(fn);
}

int primaryScreenWidth()
{
    if (screenWidthProvider())
        return screenWidthProvider()();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

void setScreenWidthProvider(ScreenWidthFn provider)
{
    screenWidthProvider() = std::move(provider);
}

QString sharedDataFolder()
{
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace platform

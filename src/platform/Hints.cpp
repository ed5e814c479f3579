/*
 * Keeps hints and help contexts as dynamic Qt properties on the widgets themselves, so any widget
 * can carry them, and finds them by climbing parent widgets. installHelpKey ties F1 to that
 * lookup.
 */
#include "Hints.h"

#include <QApplication>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace hints {
namespace {

constexpr char hintProperty[] = "vdlHint";
constexpr char helpContextProperty[] = "vdlHelpContext";

} // namespace

void setHint(QWidget *widget, const QString &text)
{
    widget->setProperty(hintProperty, text);
}

QString hint(const QWidget *widget)
{
    return widget->property(hintProperty).toString();
}

QString nearestHint(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QString text = hint(widget);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QString shortPart(const QString &text)
{
    // With "Tip|Status text", the short part is "Tip" and the long part is "Status text". A hint
    // with no bar gives its whole text to both parts.
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    return bar < 0 ? text : text.left(bar);
}

QString longPart(const QString &text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    return bar < 0 ? text : text.mid(bar + 1);
}

void setHelpContext(QWidget *widget, int context)
{
    widget->setProperty(helpContextProperty, context);
}

int nearestHelpContext(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        // A missing property reads as 0 through toInt, so 0 means none and cannot be used as a
        // context.
        const int context = widget->property(helpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

void installHelpKey(QWidget *window, std::function<void(int context)> showHelp)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window, [window, showHelp = std::move(showHelp)] {
        QWidget *focus = QApplication::focusWidget();
        // When focus lies in another window, the lookup starts at this window itself.
        showHelp(nearestHelpContext(focus && window->isAncestorOf(focus) ? focus : window));
    });
}

} // namespace hints

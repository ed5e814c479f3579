#include "FirstPaintProbe.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QWidget>

#include <chrono>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The shared libraries in /proc/self/maps, each once.
QByteArray mappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return "no /proc/self/maps\n";
    QByteArrayList seen;
    QByteArray list;
    // "start-end perms offset dev inode   /path/of/file"; a file's path is
    // the only field that starts with a slash.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QByteArray path = line.mid(slash);
        const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
        const bool shared = name.endsWith(".so") || name.contains(".so.");
        if (!shared || path.endsWith(" (deleted)") || seen.contains(path))
            continue;
        seen.append(path);
        list += path + '\n';
    }
    return list;
}

void reportAndExit()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    QByteArray report = QByteArray::number(qint64(std::chrono::nanoseconds(now).count())) + ' ' +
                        QByteArray::number(qint64(usage.ru_maxrss)) + '\n'; // KiB on Linux
    if (!qEnvironmentVariableIsEmpty("VDL_FIRST_PAINT_LIBRARIES"))
        report += mappedLibraries();
    // A pipe may take a long list in parts.
    for (qsizetype done = 0; done < report.size();) {
        const ssize_t n = write(STDOUT_FILENO, report.constData() + done,
                                std::size_t(report.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    _exit(0);
}

// For a test that drives the program from outside: one line, "painted",
// once the window can be used. The program goes on.
void announce()
{
    (void)!write(STDOUT_FILENO, "painted\n", 8);
}

class FirstPaintProbe : public QObject
{
public:
    FirstPaintProbe(QWidget *window, void (*report)())
        : QObject(window)
        , m_report(report)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            // The window's children are painted and the result shown in the
            // same pass; the call below runs once that pass is over.
            QMetaObject::invokeMethod(this, m_report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void (*m_report)();
};

} // namespace

bool installFirstPaintProbe(QWidget *window)
{
    if (!qEnvironmentVariableIsEmpty("VDL_EXIT_AFTER_FIRST_PAINT"))
        new FirstPaintProbe(window, &reportAndExit);
    else if (!qEnvironmentVariableIsEmpty("VDL_ANNOUNCE_FIRST_PAINT"))
        new FirstPaintProbe(window, &announce);
    else
        return false;
    return true;
}

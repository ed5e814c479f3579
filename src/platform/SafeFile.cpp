#include "SafeFile.h"

#include "Errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safefile {
namespace {

// While a write runs, a file-size limit must fail the write, not end the
// program: with SIGXFSZ at its default the kernel kills the process instead.
class FileSizeSignalIgnored
{
public:
    FileSizeSignalIgnored()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        m_active = sigaction(SIGXFSZ, &ignore, &m_saved) == 0;
    }
    ~FileSizeSignalIgnored()
    {
        if (m_active)
            sigaction(SIGXFSZ, &m_saved, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored &) = delete;
    FileSizeSignalIgnored &operator=(const FileSizeSignalIgnored &) = delete;

private:
    struct sigaction m_saved = {};
    bool m_active = false;
};

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

constexpr qint64 leftoverAgeSeconds = 60;

// Opens `path` for reading without waiting: opening a pipe for reading would
// block until someone writes to it. -1, with errno set, when it cannot.
int openWithoutWaiting(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(),
                  O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Whether the open descriptor is a regular file, its status in `info`. The
// descriptor is checked, not the name, which may name something else by now.
bool isRegularDescriptor(int fd, struct stat &info)
{
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

ReadResult read(const QString &path, qint64 maxSize)
{
    ReadResult result;
    const int fd = openWithoutWaiting(path);
    if (fd < 0) {
        const int error = errno;
        result.status = error == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = systemError(error);
        return result;
    }
    struct stat info = {};
    if (!isRegularDescriptor(fd, info)) {
        ::close(fd);
        result.status = ReadStatus::NotRegular;
        result.error = QStringLiteral("not a regular file");
        return result;
    }
    if (info.st_size > maxSize) {
        ::close(fd);
        result.status = ReadStatus::TooLarge;
        return result;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.error = file.errorString();
        return result;
    }
    // The size seen above may be stale (or 0 for files the kernel makes up),
    // so the reading is capped as well.
    QByteArray bytes;
    while (bytes.size() <= maxSize) {
        const QByteArray chunk = file.read(maxSize + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    if (bytes.size() > maxSize) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    result.status = ReadStatus::Read;
    result.bytes = std::move(bytes);
    return result;
}

bool isRegularFile(const QString &path)
{
    const int fd = openWithoutWaiting(path);
    if (fd < 0)
        return false;
    struct stat info = {};
    const bool regular = isRegularDescriptor(fd, info);
    ::close(fd);
    return regular;
}

bool writeAtomically(QSaveFile &file, const QByteArray &bytes, QString *errorString)
{
    const auto fail = [&] {
        if (errorString)
            *errorString = file.errorString();
        return false;
    };

    const FileSizeSignalIgnored noKillOnSizeLimit;
    // Falling back to writing the target in place would make a crash leave half a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    // Qt reports a write cut short by a full disk or a file-size limit as a
    // success, so the size on disk is checked as well.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written || file.size() != bytes.size()) {
        fail(); // the write's own error, before cancelWriting() replaces it
        if (written && errorString)
            *errorString = QStringLiteral("Only part of the file could be written");
        file.cancelWriting();
        file.commit(); // a cancelled commit removes the temporary file and keeps the target
        return false;
    }
    if (!file.commit())
        return fail();
    return true;
}

void write(const QString &path, const QByteArray &bytes, const QLoggingCategory &category)
{
    QSaveFile file(path);
    QString reason;
    if (!writeAtomically(file, bytes, &reason)) {
        throw Error(category, QStringLiteral("Unable to write to %1: %2")
                                  .arg(QDir::toNativeSeparators(path), reason));
    }
    removeLeftoverTemporaries(path);
}

bool isLeftoverTemporary(const QString &fileName, const QString &target)
{
    if (fileName.size() != target.size() + 7 || !fileName.startsWith(target) ||
        fileName.at(target.size()) != u'.')
        return false;
    for (qsizetype i = target.size() + 1; i < fileName.size(); ++i) {
        const char16_t c = fileName.at(i).unicode();
        const bool alnum = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
                           (c >= u'A' && c <= u'Z');
        if (!alnum)
            return false;
    }
    return true;
}

void removeLeftoverTemporaries(const QString &target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-leftoverAgeSeconds);
    const QStringList names =
        folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (!isLeftoverTemporary(name, info.fileName()))
            continue;
        const QFileInfo candidate(folder.filePath(name));
        if (!candidate.isSymLink() && candidate.lastModified().toUTC() < before)
            QFile::remove(candidate.filePath());
    }
}

} // namespace safefile

#pragma once

// What the fuzz targets of the program's files share: failing loudly, the
// locales the numbers are read and written in, and a scratch file in memory.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace fuzz {

// Ends the run with a finding: what went wrong, and the text that shows it.
[[noreturn]] inline void fail(const char *what, const QByteArray &detail = {})
{
    std::fprintf(stderr, "%s\n%s\n", what, detail.constData());
    std::abort();
}

inline void require(bool condition, const char *what, const QByteArray &detail = {})
{
    if (!condition)
        fail(what, detail);
}

// The locale an input's first byte picks: decimal commas, other scripts'
// digits and minus signs, direction marks, day periods of uneven length.
inline const QLocale &pickLocale(unsigned char selector)
{
    static const QLocale locales[] = {
        QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("de_DE")),
        QLocale(QStringLiteral("ar_EG")), QLocale(QStringLiteral("he_IL")),
        QLocale(QStringLiteral("fr_FR")), QLocale(QStringLiteral("fa_IR")),
        QLocale(QStringLiteral("hi_IN")), QLocale::c(),
        QLocale(QStringLiteral("ee_GH")),
    };
    return locales[selector % std::size(locales)];
}

inline bool writeFile(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), bytes.size()) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The path of `fileName` in a folder of the run's own, in memory where the
// system has a place for it: thousands of saves a second would wear a disk
// for nothing.
inline QString scratchFile(const char *fileName)
{
    static const bool inMemory = [] {
        if (QDir(QStringLiteral("/dev/shm")).exists())
            qputenv("TMPDIR", "/dev/shm");
        return true;
    }();
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vendalo-fuzz-XXXXXX"));
    require(inMemory && dir.isValid(), "no temporary folder");
    return dir.filePath(QLatin1StringView(fileName));
}

} // namespace fuzz

#include "LazyLibrary.h"

#include "Errors.h"

#include <QCoreApplication>
#include <QDir>

#include <dlfcn.h>

LazyLibrary::LazyLibrary(const QLoggingCategory &category, const QString &baseName,
                         const char *symbol, const QString &folder)
    : m_category(category)
    , m_baseName(baseName)
    , m_symbol(symbol)
    , m_folder(folder)
{
}

// The library is never unloaded: windows it made may outlive this object,
// and their code must stay where it is.
LazyLibrary::~LazyLibrary() = default;

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString LazyLibrary::programFolder()
{
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

void LazyLibrary::setProgramFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString LazyLibrary::path() const
{
    // QLibrary adds the system's prefix and suffix (lib....so) itself.
    const QString folder = m_folder.isEmpty() ? programFolder() : m_folder;
    return QDir(folder).filePath(m_baseName);
}

QFunctionPointer LazyLibrary::resolve()
{
    if (m_function)
        return m_function;
    // A program that carries the library's code itself (a test that links
    // it) uses its own: a second copy of the same classes is never loaded.
    if (void *own = dlsym(RTLD_DEFAULT, m_symbol.constData())) {
        m_function = reinterpret_cast<QFunctionPointer>(own);
        return m_function;
    }
    // Only ever by its full path: a library of this name elsewhere on the
    // system's search path is not ours.
    m_library.setFileName(path());
    if (!m_library.load()) {
        throw Error(
            m_category,
            QStringLiteral("cannot open the library %1: %2").arg(path(), m_library.errorString()));
    }
    QFunctionPointer found = m_library.resolve(m_symbol.constData());
    if (!found) {
        throw Error(m_category, QStringLiteral("the library %1 has no function %2: %3")
                                    .arg(m_library.fileName(), QString::fromLatin1(m_symbol),
                                         m_library.errorString()));
    }
    m_function = found;
    return m_function;
}

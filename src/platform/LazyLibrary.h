#pragma once

#include <QLibrary>
#include <QString>

class QLoggingCategory;

// A library of the program's own that is opened when it is first needed, not
// when the program starts: windows that pull in large parts of Qt live in one,
// behind one exported function that makes them.
//
// The library lies in the program's folder (the build folder, or
// /usr/lib/vendalo/ when installed) and is named by its base name: "vdl_chart"
// is libvdl_chart.so there. Once opened it stays loaded for the rest of the
// run, so whatever it made stays valid.
class LazyLibrary
{
public:
    // `symbol` is the library's exported function; `category` the log
    // category its errors belong to. An empty `folder` is the program's own.
    LazyLibrary(const QLoggingCategory &category, const QString &baseName, const char *symbol,
                const QString &folder = {});
    ~LazyLibrary();

    LazyLibrary(const LazyLibrary &) = delete;
    LazyLibrary &operator=(const LazyLibrary &) = delete;

    // Opens the library and resolves the function on the first call, and
    // returns it from then on. Raises Error, naming the library's path and
    // what the system said, when the library cannot be opened or lacks the
    // function; the next call tries again.
    QFunctionPointer resolve();

    // The function as its real type, e.g. function<ChartFactory>().
    template <typename Function> Function *function()
    {
        return reinterpret_cast<Function *>(resolve());
    }

    bool isLoaded() const { return m_function != nullptr; }
    // The path the library is looked for at.
    QString path() const;

    // The folder of the running program, where the libraries lie.
    static QString programFolder();
    // Tests run from another folder than the program's: they name the
    // program's. Empty restores the running program's own.
    static void setProgramFolder(const QString &folder);

private:
    const QLoggingCategory &m_category;
    QString m_baseName;
    QByteArray m_symbol;
    QString m_folder;
    QLibrary m_library;
    QFunctionPointer m_function = nullptr;
};

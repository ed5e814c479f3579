#pragma once

#include "HelpViewer.h"
#include "LazyLibrary.h"
#include "Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Keeps the program's figures in `folder`, with a value file of an earlier
// run there, so that no first-run help is in the way. False when the file
// cannot be written.
inline bool useFolderOfAnEarlierRun(const QString &folder)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    QFile file(folder + QStringLiteral("/Vendalo/vdl.ini"));
    return QDir().mkpath(folder + QStringLiteral("/Vendalo")) && file.open(QIODevice::WriteOnly) &&
           file.write("[GeneralValues]\nRun=1\n") > 0;
}

// For tests that open the program's real windows, the help window included:
// United States settings, the figures of an earlier run kept in `folder`, web
// pages and beeps swallowed, a screen 1024 pixels wide. False when the value
// file cannot be written.
inline bool installWindowShell(const QString &folder)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    if (!useFolderOfAnEarlierRun(folder))
        return false;
    platform::setOpenUrlHandler([](const QString &) { return true; });
    platform::setBeepHandler([] {});
    platform::setScreenWidthProvider([] { return 1024; });
    // The libraries opened on first use lie beside the program, not the test.
    LazyLibrary::setProgramFolder(QStringLiteral(VDL_PROGRAM_FOLDER));
    return true;
}

// What a test of the main window replaces around it: message boxes, web
// pages and beeps are recorded instead of shown, the clock and the screen's
// width are the test's, help requests open no window, United States
// settings, and the figures are kept in a folder of the test's own. A test
// class derives from it, calls installShell() in initTestCase() and
// newShellFolder() in init().
class ShellFixture
{
protected:
    static inline const QDateTime juneMorning{QDate(2026, 6, 15), QTime(9, 30, 5)};

    void installShell()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // These tests check which help is asked for; the help window has tests of its own.
        HelpViewer::setWindowEnabled(false);
        platform::setInformationHandler([this](QWidget *, const QString &text) { m_messages << text; });
        platform::setScreenWidthProvider([this] { return m_screenWidth; });
        platform::setClock([this] { return m_now; });
        platform::setOpenUrlHandler([this](const QString &address) {
            m_opened << address;
            return m_openSucceeds;
        });
        platform::setBeepHandler([this] { ++m_beeps; });
        // The libraries opened on first use lie beside the program, not the test.
        LazyLibrary::setProgramFolder(QStringLiteral(VDL_PROGRAM_FOLDER));
    }

    // A new folder for the figures; unless `firstStart`, it holds a value
    // file from an earlier run, so that no first-run help is in the way.
    // The recorders are emptied and the clock and screen set back.
    void newShellFolder(bool firstStart = true)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        if (firstStart)
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path()));
        else
            QVERIFY(useFolderOfAnEarlierRun(m_dir->path()));
        m_messages.clear();
        m_opened.clear();
        m_beeps = 0;
        m_openSucceeds = true;
        m_screenWidth = 1024;
        m_now = juneMorning;
    }

    QString valueFile() const { return m_dir->filePath(QStringLiteral("Vendalo/vdl.ini")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_messages; // the texts of the information boxes shown
    QStringList m_opened;   // the addresses handed to the desktop
    int m_beeps = 0;
    bool m_openSucceeds = true;
    int m_screenWidth = 1024;
    QDateTime m_now = juneMorning;
};

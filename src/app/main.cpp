#include "Application.h"
#include "FirstPaintProbe.h"
#include "TerminationWatcher.h"
#include "TfrmMain.h"
#include "Version.h"

#include <QSessionManager>

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Vendalo"));
    Application::setApplicationVersion(QString::fromLatin1(productVersion));
    // Ties the window to the installed desktop entry and its icon.
    Application::setDesktopFileName(QStringLiteral("example.vendalo.Vendalo"));

    TfrmMain window;
    installFirstPaintProbe(&window); // off unless a start-up timing asks for it
    // A logout, a shutdown or a closed terminal keeps the figures as the
    // close box does.
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &window,
                     &TfrmMain::endOnRequest);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.commitData(); });
    window.show();
    // Without a window manager nobody else gives the window the keyboard.
    window.activateWindow();
    return app.exec();
}

/*
 * Builds the application, platform and main window, then either runs one of three screenshot
 * modes, whose result becomes the exit code, or enters the event loop.
 */
#include "MainForm.h"
#include "QtPlatform.h"
#include "ScreenshotTour.h"
#include "base/SignalCleanup.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    keyloom::base::signalCleanup::install();
    const auto paths = keyloom::shell::ProgramPaths::forProgramFolder(
        QApplication::applicationDirPath().toStdString(), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    keyloom::gui::QtPlatform platform;
    keyloom::gui::MainForm window(platform, paths);
    // The window needs the platform at construction, so the platform learns of the window and its
    // codec only afterwards.
    platform.setDialogParent(&window);
    platform.setTextCodec(&window.codec());
    // Queued, because quit() has no effect before exec() runs; this way it waits for the event
    // loop.
    QObject::connect(&window, &keyloom::gui::MainForm::programEnded, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const QStringList args = QApplication::arguments();
    // args.value(4) is an empty string when only four arguments were given.
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("--screenshots"))
        return keyloom::gui::runScreenshotTour(window, args[3], args[2], args.value(4));
    if (args.size() == 4 && args[1] == QLatin1String("--folder-screenshot"))
        return keyloom::gui::runFolderScreenshot(window, args[3], args[2]);
    if (args.size() >= 4 && args[1] == QLatin1String("--crawl-screenshot"))
        return keyloom::gui::runCrawlScreenshot(window, args[3], args.mid(4), args[2]);
    window.show();
    return application.exec();
}

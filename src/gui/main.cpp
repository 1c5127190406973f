#include "MainForm.h"
#include "QtPlatform.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const auto paths = keyloom::shell::ProgramPaths::forProgramFolder(
        QApplication::applicationDirPath().toStdString(), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    keyloom::gui::QtPlatform platform;
    keyloom::gui::MainForm window(platform, paths);
    platform.setDialogParent(&window);
    QObject::connect(&window, &keyloom::gui::MainForm::programEnded, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return application.exec();
}

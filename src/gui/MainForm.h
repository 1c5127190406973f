#pragma once

#include "ByteCodec.h"
#include "base/Platform.h"
#include "shell/CrawlRequest.h"
#include "shell/PageCommands.h"
#include "shell/ProgramPaths.h"
#include "site/PageScan.h"

#include <QMainWindow>
#include <QMenu>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;

namespace keyloom::shell {
class Application;
}

namespace keyloom::gui {

class AboutForm;
class AuditTab;
class CommandRunner;
class EditMetaTagsTab;
class EditPageTab;
class FlagCheckBoxes;
class PageReportTab;
class ReadabilityTab;
class SocialHeadTab;
class PrefsTab;
class QtWorkRunner;
class WorkIndicator;
class ScanKeywordsTab;
class ViewBodyTab;

// The main window. It shows the application object's state and forwards each
// event of its controls to the one operation that handles it.
class MainForm : public QMainWindow {
    Q_OBJECT

public:
    MainForm(base::Platform& platform, shell::ProgramPaths paths, QWidget* parent = nullptr);
    ~MainForm() override;

    shell::Application& application() { return *m_application; }
    // The conversion between this window's texts and its page's bytes.
    ByteCodec& codec() { return m_codec; }

    // Shows the application's state in every control.
    void refresh();

    // A short hint in the status bar, shown until the next hint or status change.
    void showStatusHint(const QString& text);

    // The Open Folder table of a folder (Open Folder... once the folder is chosen).
    void openFolderWindow(const std::string& folder);
    // The table of a crawl (File > Crawl Site... once its dialog is answered).
    void openCrawlWindow(const shell::CrawlRequest& request);

signals:
    // The preferences are written and the window is closing: the program ends.
    void programEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's commands, each one action: its menu entry, its picture
    // button and any button of a tab that runs the same command all trigger it.
    struct Actions {
        QAction* newPage = nullptr;
        QAction* loadPage = nullptr;
        QAction* openFolder = nullptr;
        QAction* crawlSite = nullptr;
        QAction* rescanPage = nullptr;
        QAction* savePage = nullptr;
        QAction* savePageAs = nullptr;
        QAction* quit = nullptr;
        QAction* showDocs = nullptr;
        QAction* showAbout = nullptr;
    };

    void newPage();
    void loadPage();
    void openFolder();
    void crawlSite();
    site::ScanSetup siteScanSetup() const;
    void openListedPage(const shell::ListedPage& page);
    void rescanPage();
    void savePage();
    void savePageAs();
    void loadQuickLoadEntry(int entry);
    void reopenWithEncoding(const std::string& encoding);
    void showDocs();
    void showAbout();
    void quit();

    void buildActions();
    QAction* commandAction(const char* name, const QString& caption, void (MainForm::*handler)());
    void buildTabs(QWidget* parent);
    void buildMenus();
    void buildStatusBar();
    void buildReopenMenu(QMenu* file);
    QWidget* buildPictureButtons();
    void tellUnencodableOnce();
    void refreshPageStatus();
    // Tells in the status bar that changed options wait for a Rescan.
    void refreshRescanHint();
    void showCancelledHint(bool cancelled);
    void auditIfShown();
    void refreshShownTab();
    void afterCommand();
    void refreshQuickLoadMenu();
    void centreOnScreen();
    // Writes the preferences once, whichever way the program is left.
    void endProgram();

    Actions m_actions;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_statusHint = nullptr;
    QLabel* m_pageStatus = nullptr;
    QLabel* m_saveStatus = nullptr;
    QLabel* m_pageEncoding = nullptr;
    WorkIndicator* m_workIndicator = nullptr;
    ScanKeywordsTab* m_scanKeywords;
    EditMetaTagsTab* m_editMetaTags;
    ViewBodyTab* m_viewBody;
    PageReportTab* m_pageReport;
    AuditTab* m_audit;
    ReadabilityTab* m_readability;
    SocialHeadTab* m_socialHead;
    EditPageTab* m_editPage;
    PrefsTab* m_prefs;
    QAction* m_quickLoadSeparator = nullptr;
    QMenu* m_reopenMenu = nullptr;
    std::array<QAction*, 5> m_quickLoadEntries{};
    QPointer<AboutForm> m_about;

    ByteCodec m_codec;
    std::unique_ptr<QtWorkRunner> m_workRunner;
    std::unique_ptr<shell::Application> m_application;
    std::unique_ptr<CommandRunner> m_runner;
    std::unique_ptr<FlagCheckBoxes> m_flagBoxes;
    std::optional<std::uint64_t> m_shownDropDownsGeneration;
    bool m_rescanHintShown = false;
    bool m_ended = false;
    bool m_closeAfterWork = false;
    bool m_shownOnce = false;
    // The page for which the user was told that typed characters became references.
    std::optional<std::string> m_unencodableToldFor;
    shell::CrawlRequest m_lastCrawlAnswers; // the next Crawl Site dialog starts from them
    base::Platform* m_platform = nullptr;
};

} // namespace keyloom::gui

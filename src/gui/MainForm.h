#pragma once

#include "ByteCodec.h"
#include "QtPageEditor.h"
#include "base/Platform.h"
#include "shell/ProgramPaths.h"

#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;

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

signals:
    // The preferences are written and the window is closing: the program ends.
    void programEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loadIconClick();
    void picture1Click();
    void picture2Click();
    void picture3Click();
    void picture4Click();
    void mnuFileNewClick();
    void mnuFileLoadClick();
    void openFolder();
    void mnuFileSaveClick();
    void mnuFileSaveAsClick();
    void mnuFileQuickLoadFileClick(int entry);
    void mnuFileQuitClick();
    void mnuHelpShowDocsClick();
    void mnuHelpAboutClick();

    void buildMenus();
    void buildStatusBar();
    void buildReopenMenu(QMenu* file);
    void tellUnencodableOnce();
    void refreshPageStatus();
    // Tells in the status bar that changed options wait for a Rescan.
    void refreshRescanHint();
    void auditIfShown();
    void refreshShownTab();
    void afterCommand();
    QWidget* buildPictureButtons();
    QToolButton* pictureButton(const char* name, QStyle::StandardPixmap icon, const QString& toolTip,
                               void (MainForm::*handler)());
    QAction* menuAction(QMenu* menu, const char* name, const QString& caption, void (MainForm::*handler)());
    void refreshQuickLoadMenu();
    void centreOnScreen();
    void showAbout();
    // Writes the preferences once, whichever way the program is left.
    void ProgramEnded();

    QTabWidget* SSTab1;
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
    SocialHeadTab* m_socialHead;
    EditPageTab* m_editPage;
    PrefsTab* m_prefs;
    QAction* m_quickLoadSeparator = nullptr;
    QMenu* m_reopenMenu = nullptr;
    std::array<QAction*, 5> m_quickLoadEntries{};
    QPointer<AboutForm> m_about;

    ByteCodec m_codec;
    std::unique_ptr<QtPageEditor> m_pageEditor;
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
    base::Platform* m_platform = nullptr;
};

} // namespace keyloom::gui

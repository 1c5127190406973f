/*
 * Puts the main window together and carries control between it and the core. Actions and tabs hand
 * commands to m_runner, which works on the one shell::Application; when a command has ended,
 * afterCommand() calls refresh() to show the new state in the menus, tabs and status bar. Costly
 * parts such as the body text, the page editor and the audit wait until their tab shows. Folder
 * and crawl tables are windows of their own that share the work runner's pool and send picked
 * pages back here. Closing passes through closeEvent(), which deals with running work and unsaved
 * edits first.
 */
#include "MainForm.h"
#include "SiteTableWindow.h"
#include "WindowPlacement.h"

#include "AboutForm.h"
#include "AuditTab.h"
#include "ByteCodec.h"
#include "CommandRunner.h"
#include "CrawlDialog.h"
#include "EditMetaTagsTab.h"
#include "EditPageTab.h"
#include "FlagCheckBoxes.h"
#include "PageReportTab.h"
#include "PictureButton.h"
#include "PrefsTab.h"
#include "ProgramIcon.h"
#include "QtWorkRunner.h"
#include "ReadabilityTab.h"
#include "ScanKeywordsTab.h"
#include "SocialHeadTab.h"
#include "ViewBodyTab.h"
#include "WorkIndicator.h"
#include "audit/AuditRules.h"
#include "shell/Application.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <chrono>

namespace keyloom::gui {

// The order of the steps matters. The actions come first, as the picture buttons, the menus and
// the Scan Keywords tab use them. The tabs bring the page editor that the application needs, and
// the status bar brings the indicator that the work runner needs. The command runner takes the
// application, and only then can the tabs be connected to it.
MainForm::MainForm(base::Platform& platform, shell::ProgramPaths paths, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    m_platform = &platform;
    setWindowIcon(ProgramIcon::icon());

    buildActions();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildPictureButtons());
    buildTabs(central);
    layout->addWidget(m_tabs, 1);
    setCentralWidget(central);
    buildMenus();
    buildStatusBar();
    resize(980, 680);

    m_workRunner = std::make_unique<QtWorkRunner>(*m_workIndicator);
    m_application =
        std::make_unique<shell::Application>(platform, m_editPage->pageEditor(), std::move(paths), *m_workRunner);
    m_application->setReadabilityEveryScan(true); // for the Readability tab
    m_codec.followPageOf(*m_application);
    m_runner = std::make_unique<CommandRunner>(*m_application, m_codec, [this] { afterCommand(); });
    m_scanKeywords->connectTo(*m_runner, *m_actions.loadPage, *m_actions.rescanPage);
    m_editMetaTags->connectTo(*m_runner);
    m_viewBody->connectTo(*m_runner);
    m_pageReport->connectTo(*m_runner);
    m_audit->connectTo(*m_runner, [this] { m_tabs->setCurrentWidget(m_editPage); });
    // If View Body is not the current tab yet, the change of tab runs refreshShownTab(), so the
    // text is there before the passage is shown in it.
    m_readability->connectTo([this](std::size_t passage) {
        m_tabs->setCurrentWidget(m_viewBody); // fills the body box first
        m_viewBody->showPassage(*m_application, passage);
    });
    m_socialHead->connectTo(*m_runner);
    m_editPage->connectTo(*m_runner, [this] { refreshPageStatus(); });
    m_prefs->connectTo(*m_runner);
    // The boxes are looked up by name in the whole window, so the tabs have to be in place by now.
    m_flagBoxes = std::make_unique<FlagCheckBoxes>(*this);
    m_flagBoxes->connectTo(*m_runner);

    // Connected this late because a tab widget also emits currentChanged when its first tab is
    // added, and at that time there was no application to refresh from.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        refreshShownTab();
        auditIfShown();
    });

    centreOnScreen();
    m_application->start();
    m_tabs->setCurrentIndex(0);
    // Tab 0 is normally current already, so no signal comes from the line above and the first
    // showing is asked for here.
    refresh();
}

// The tables of pages run their scans on the work runner's pool: they end
// (stopping and waiting for their scans) while the pool is still there.
MainForm::~MainForm() { qDeleteAll(findChildren<SiteTableWindow*>(Qt::FindDirectChildrenOnly)); }

// The tallest and widest tabs scroll rather than hold the window at their
// size, so that the window fits an 800x600 screen.
static QScrollArea* scrolled(QWidget* tab)
{
    // No parent is needed: the area takes the tab as its child, and addTab() then takes the area.
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(tab);
    return area;
}

// For a scrolled tab, the page that m_tabs knows is the scroll area, not the tab. Comparing
// currentWidget() with a tab, or passing one to setCurrentWidget(), therefore works only for tabs
// added directly, as View Body, Audit and Edit Page are. Wrapping one of these would break
// auditIfShown() or refreshShownTab().
void MainForm::buildTabs(QWidget* parent)
{
    m_tabs = new QTabWidget(parent);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(scrolled(m_scanKeywords = new ScanKeywordsTab), QStringLiteral("Scan Keywords"));
    m_tabs->addTab(m_editMetaTags = new EditMetaTagsTab, QStringLiteral("Edit Meta Tags"));
    m_tabs->addTab(m_viewBody = new ViewBodyTab, QStringLiteral("View Body"));
    m_tabs->addTab(m_pageReport = new PageReportTab, QStringLiteral("Page Report"));
    m_tabs->addTab(m_audit = new AuditTab, QStringLiteral("Audit"));
    m_tabs->addTab(m_readability = new ReadabilityTab, QStringLiteral("Readability"));
    m_tabs->addTab(scrolled(m_socialHead = new SocialHeadTab), QStringLiteral("Social && Head"));
    // The application does not exist yet. The lambda looks it up when it is called, which must not
    // happen before the constructor has made it.
    m_tabs->addTab(m_editPage = new EditPageTab(m_codec, [this] { return m_application->page().cache.text(); }),
                   QStringLiteral("Edit Page"));
    m_tabs->addTab(scrolled(m_prefs = new PrefsTab), QStringLiteral("Prefs"));
}

// The actions carry the menu entries' names and captions.
void MainForm::buildActions()
{
    m_actions.newPage = commandAction("Mnu_File_new", QStringLiteral("&New"), &MainForm::newPage);
    m_actions.newPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_actions.loadPage = commandAction("mnu_file_Load", QStringLiteral("&Load Page"), &MainForm::loadPage);
    // The hint in savePage() names this shortcut, so the two have to change together.
    m_actions.loadPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_actions.openFolder =
        commandAction("mnu_File_OpenFolder", QStringLiteral("Open &Folder..."), &MainForm::openFolder);
    m_actions.crawlSite = commandAction("mnu_File_CrawlSite", QStringLiteral("&Crawl Site..."), &MainForm::crawlSite);
    m_actions.crawlSite->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    // Rescan has no menu entry: its picture button and the tab's button share it.
    m_actions.rescanPage = commandAction("RescanPage", QStringLiteral("Rescan"), &MainForm::rescanPage);
    m_actions.savePage = commandAction("mnu_File_SAVE", QStringLiteral("&Save Page"), &MainForm::savePage);
    m_actions.savePage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_actions.savePageAs = commandAction("mnu_File_SAVESA", QStringLiteral("&Save Page As"), &MainForm::savePageAs);
    m_actions.quit = commandAction("mnu_File_Quit", QStringLiteral("&Quit"), &MainForm::quit);
    m_actions.quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_actions.showDocs = commandAction("mnu_Help_Show_Docs", QStringLiteral("Docs"), &MainForm::showDocs);
    m_actions.showAbout = commandAction("mnu_help_About", QStringLiteral("&About"), &MainForm::showAbout);
}

// The window owns the action. Menus and picture buttons share the same object, so its caption,
// shortcut and handler are set in one place.
QAction* MainForm::commandAction(const char* name, const QString& caption, void (MainForm::*handler)())
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

QWidget* MainForm::buildPictureButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto add = [this, row, layout](const char* name, QAction* action, QStyle::StandardPixmap picture) {
        // The button is given the action itself, so it leads to the same handler as the menu
        // entry.
        auto* button = new PictureButton(*action, style()->standardIcon(picture), row);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
    };
    add("LoadIcon", m_actions.loadPage, QStyle::SP_DialogOpenButton);
    add("Picture1", m_actions.rescanPage, QStyle::SP_BrowserReload);
    add("Picture2", m_actions.savePage, QStyle::SP_DialogSaveButton);
    add("Picture3", m_actions.quit, QStyle::SP_DialogCloseButton);
    add("Picture4", m_actions.showAbout, QStyle::SP_MessageBoxInformation);
    layout->addStretch(1);
    return row;
}

void MainForm::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_file"));
    file->addActions({m_actions.newPage, m_actions.loadPage, m_actions.openFolder, m_actions.crawlSite});
    file->addSeparator()->setObjectName(QStringLiteral("mnu_File_nothing"));
    file->addActions({m_actions.savePage, m_actions.savePageAs});
    buildReopenMenu(file);
    m_quickLoadSeparator = file->addSeparator();
    m_quickLoadSeparator->setObjectName(QStringLiteral("mnu_file_QuickLoadSlash"));
    m_quickLoadSeparator->setVisible(false);
    // The entries are made once and hidden; refreshQuickLoadMenu() later gives them captions and
    // shows those in use. Object names count from 1 and the captured index from 0, so
    // mnu_file_QuickLoadFile1 loads entry 0.
    for (int entry = 0; entry < static_cast<int>(m_quickLoadEntries.size()); ++entry) {
        QAction* action = file->addAction(QString());
        action->setObjectName(QStringLiteral("mnu_file_QuickLoadFile%1").arg(entry + 1));
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, entry] { loadQuickLoadEntry(entry); });
        m_quickLoadEntries[static_cast<std::size_t>(entry)] = action;
    }
    file->addSeparator()->setObjectName(QStringLiteral("mnu_file_slash"));
    file->addAction(m_actions.quit);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_Help"));
    help->addAction(m_actions.showDocs);
    help->addSeparator()->setObjectName(QStringLiteral("mnu_help_divider0"));
    help->addAction(m_actions.showAbout);
}

// The character sets a page is most often in, for "Reopen With Encoding".
void MainForm::buildReopenMenu(QMenu* file)
{
    m_reopenMenu = file->addMenu(QStringLiteral("Reopen With &Encoding"));
    m_reopenMenu->setObjectName(QStringLiteral("mnu_File_ReopenWithEncoding"));
    // The menu and the action that opens it are two objects, so they get different names to be
    // found by.
    m_reopenMenu->menuAction()->setObjectName(QStringLiteral("mnu_File_ReopenWithEncoding_Menu"));
    for (const char* name :
         {"UTF-8", "UTF-16LE", "UTF-16BE", "windows-1252", "ISO-8859-2", "ISO-8859-5", "ISO-8859-7", "ISO-8859-15",
          "windows-1250", "windows-1251", "KOI8-R", "Shift_JIS", "EUC-JP", "GB18030", "Big5", "EUC-KR"}) {
        // The same string is the caption, part of the object name and the encoding passed to the
        // core, so a new entry must be a name the core understands.
        QAction* action = m_reopenMenu->addAction(QString::fromLatin1(name));
        action->setObjectName(QStringLiteral("mnu_File_Reopen_%1").arg(QString::fromLatin1(name)));
        connect(action, &QAction::triggered, this,
                [this, encoding = std::string(name)] { reopenWithEncoding(encoding); });
    }
}

// Called after each command, so it must not repeat itself for the same page. Only the last file
// told about is kept: after a message for A and then one for B, a new case in A is told again.
// takeUnencodable() stands first in the test, so it is called even when no message follows.
void MainForm::tellUnencodableOnce()
{
    if (!m_codec.takeUnencodable() || m_unencodableToldFor == m_application->currentFileName())
        return;
    m_unencodableToldFor = m_application->currentFileName();
    m_platform->tell("The page's character set (" + m_application->pageStatus().encoding.encoding.name() +
                     ") cannot hold some of the characters typed: they are written as numeric character "
                     "references such as &#1055;.");
}

void MainForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_statusHint = new QLabel(bar);
    m_statusHint->setObjectName(QStringLiteral("StatusHint"));
    // The stretch gives the hint the free width; the permanent widgets stand to its right and are
    // not covered by temporary messages.
    bar->addWidget(m_statusHint, 1);
    m_saveStatus = new QLabel(bar);
    m_saveStatus->setObjectName(QStringLiteral("SaveStatus"));
    bar->addPermanentWidget(m_saveStatus);
    m_pageStatus = new QLabel(bar);
    m_pageStatus->setObjectName(QStringLiteral("PageStatus"));
    bar->addPermanentWidget(m_pageStatus);
    m_pageEncoding = new QLabel(bar);
    m_pageEncoding->setObjectName(QStringLiteral("PageEncoding"));
    bar->addPermanentWidget(m_pageEncoding);
    m_workIndicator = new WorkIndicator(bar);
    bar->addPermanentWidget(m_workIndicator);
    // While the bar shows, only Cancel and closing the window do anything.
    connect(m_workIndicator, &WorkIndicator::shownChanged, this, [this](bool shown) {
        // The status bar stays enabled, as it holds the indicator.
        centralWidget()->setEnabled(!shown);
        menuBar()->setEnabled(!shown);
    });
}

// Runs at each refresh and also when the editor's edited state changes, which then needs no full
// refresh. A page counts as shown if it has bytes or a file name, so an empty file still gets its
// size and line ends. Text typed with no page loaded gives just "Edited"; otherwise ", edited"
// follows the line ends.
void MainForm::refreshPageStatus()
{
    const shell::Application& app = *m_application;
    const std::int64_t size = app.page().cache.length();
    QString text;
    if (size > 0 || !app.currentFileName().empty()) {
        text = QStringLiteral("%1 bytes, %2")
                   .arg(QString::fromStdString(shell::groupedNumber(size)),
                        QString::fromStdString(std::string(shell::lineEndsName(app.pageStatus().lineEnds))));
    }
    if (app.pageEdited())
        text += text.isEmpty() ? QStringLiteral("Edited") : QStringLiteral(", edited");
    m_pageStatus->setText(text);
    const text::Detection& encoding = app.pageStatus().encoding;
    const bool pageShown = size > 0 || !app.currentFileName().empty();
    m_pageEncoding->setText(pageShown ? QString::fromStdString(encoding.encoding.name()) : QString());
    QString encodingTip = QStringLiteral("Character set: %1 (%2)")
                              .arg(QString::fromStdString(encoding.encoding.name()),
                                   QString::fromStdString(std::string(text::sourceName(encoding.source))));
    if (!encoding.warning.empty())
        encodingTip += QStringLiteral("\n") + QString::fromStdString(encoding.warning);
    m_pageEncoding->setToolTip(encodingTip);
    m_reopenMenu->setEnabled(!app.currentFileName().empty());
    m_saveStatus->setText(ByteCodec::fileNameToText(app.pageStatus().lastSave));
}

void MainForm::afterCommand()
{
    tellUnencodableOnce();
    refresh();
    // This comes after refresh(), which may write the rescan hint into the same label; the news of
    // the cancelled command has to be the one that stays.
    showCancelledHint(m_workRunner->takeCancelled());
    if (m_closeAfterWork) {
        // Cleared before close(), since closeEvent() runs a command of its own, and its end must
        // not ask for another close.
        m_closeAfterWork = false;
        close();
    }
}

void MainForm::showStatusHint(const QString& text) { m_statusHint->setText(text); }

// The gui:: is needed because this member hides the free function of the same name.
void MainForm::centreOnScreen() { gui::centreOnScreen(*this); }

void MainForm::refresh()
{
    shell::Application& app = *m_application;
    setWindowTitle(ByteCodec::fileNameToText(app.windowTitle()));
    refreshQuickLoadMenu();
    m_flagBoxes->show(app.flags());

    // The lists are reset once for each new generation. If 3 was shown and the application is at
    // 4, this refresh resets them and stores 4; the next one finds 4 again and leaves the user's
    // choices alone.
    const bool resetLists = m_shownDropDownsGeneration != app.dropDownsGeneration();
    m_shownDropDownsGeneration = app.dropDownsGeneration();
    m_scanKeywords->refresh(app);
    m_editMetaTags->refresh(app, resetLists);
    m_viewBody->refresh(app);
    refreshShownTab();
    m_pageReport->refresh(app);
    m_audit->refresh(app);
    m_readability->refresh(app);
    m_socialHead->refresh(app, resetLists);
    m_editPage->refresh(app);
    m_prefs->refresh(app, resetLists);
    refreshPageStatus();
    refreshRescanHint();
    auditIfShown();
}

// The audit of a large page takes seconds: it is made when the Audit tab shows.
void MainForm::auditIfShown()
{
    // refresh() calls this method again after the command has ended, so the test on auditPending()
    // is what keeps the audit from being started over and over.
    if (m_tabs->currentWidget() == m_audit && m_application->auditPending())
        m_runner->run([](shell::Commands& c) { c.pages.auditPendingPage(); });
}

// The body text and the page editor are made for their tab only when it shows.
void MainForm::refreshShownTab()
{
    QWidget* shown = m_tabs->currentWidget();
    if (shown == m_viewBody)
        m_viewBody->refreshBody(*m_application);
    else if (shown == m_editPage)
        m_editPage->pageEditor().fillIfPending();
}

// A cancelled command changes nothing, so nothing else on the window says it ended.
void MainForm::showCancelledHint(bool cancelled)
{
    // The text also tells whose message the label holds: it is cleared only while it is still this
    // one, so a hint written since then stays.
    static const QString hint = QStringLiteral("Cancelled: the page and its results stay as they were");
    if (cancelled)
        showStatusHint(hint);
    else if (m_statusHint->text() == hint)
        showStatusHint(QString());
}

void MainForm::refreshRescanHint()
{
    static const QString hint = QStringLiteral("Options changed: press Rescan to apply them");
    const bool changed = m_application->optionsChangedSinceScan();
    // Acting on a change alone keeps a refresh from writing over a newer hint while the options
    // are still waiting for a rescan.
    if (changed == m_rescanHintShown)
        return;
    m_rescanHintShown = changed;
    if (changed)
        showStatusHint(hint);
    else if (m_statusHint->text() == hint)
        showStatusHint(QString());
}

void MainForm::refreshQuickLoadMenu()
{
    const shell::QuickLoadList::MenuState& menu = m_application->quickLoadMenu();
    m_quickLoadSeparator->setVisible(menu.separatorVisible);
    for (std::size_t entry = 0; entry < m_quickLoadEntries.size(); ++entry) {
        QString caption = ByteCodec::fileNameToText(menu.caption[entry]);
        // A path's "&" is a character, not an access key.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // A file named R&D.html has become R&&D.html here, which the menu shows as R&D.html.
        m_quickLoadEntries[entry]->setText(caption);
        m_quickLoadEntries[entry]->setVisible(menu.visible[entry]);
    }
}

void MainForm::newPage()
{
    m_runner->run([](shell::Commands& c) { c.pages.newPage(); });
}

void MainForm::loadPage()
{
    m_runner->run([](shell::Commands& c) { c.pages.loadPage(); });
}

void MainForm::openFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Open Folder"));
    // An empty name means that the user cancelled the choice.
    if (!folder.isEmpty())
        openFolderWindow(folder.toStdString());
}

// The pages are audited with the kept rules, as the command line audits
// them: the Audit tab's focus keyphrase is what one page is about, not every page.
site::ScanSetup MainForm::siteScanSetup() const
{
    const shell::Application& app = *m_application;
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The settings for the main window's page are the start, and the audit part is replaced. The
    // time is taken once, in whole seconds, so the pages of one table are audited against the same
    // moment.
    site::ScanSetup setup = app.pageSettings();
    setup.audit = pipeline::AuditRequest{audit::parseRuleSettings(app.flags().auditRules), "", now, nullptr};
    return setup;
}

// A page picked in a table of pages shows in the main window, in front of the table.
void MainForm::openListedPage(const shell::ListedPage& page)
{
    raise();
    activateWindow();
    // The command borrows page, so run() has to be done with it on return. The file name is
    // compared afterwards because the load may not have gone through; in that case the current tab
    // stays.
    m_runner->run([&page](shell::Commands& c) { c.pages.loadListedPage(page); });
    // A link's place shows in the page's source.
    if (page.place && m_application->currentFileName() == page.path)
        m_tabs->setCurrentWidget(m_editPage);
}

void MainForm::openFolderWindow(const std::string& folder)
{
    // The window must be the table's direct parent, as the destructor finds the tables that way.
    // Left to Qt, they would be deleted by the base class destructor, after m_workRunner and its
    // pool are gone.
    auto* table = new SiteTableWindow(
        m_workRunner->pool(), folder, siteScanSetup(), [this](const shell::ListedPage& page) { openListedPage(page); },
        this);
    table->show();
}

// The dialog stays open over the window until it is answered; its Crawl opens the table,
// and the next dialog of the session starts from its answers.
void MainForm::crawlSite()
{
    auto* dialog = new CrawlDialog(m_lastCrawlAnswers, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Closing deletes the dialog later, from the event loop, so its answers can still be read in
    // this handler. They are stored first, and the table is opened with the stored copy.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        m_lastCrawlAnswers = dialog->request();
        openCrawlWindow(m_lastCrawlAnswers);
    });
    // open() returns at once, so anything that depends on the answers belongs in the handler
    // above.
    dialog->open();
}

void MainForm::openCrawlWindow(const shell::CrawlRequest& request)
{
    // A crawl table takes two callbacks: one for listed pages, as a folder table has, and one for
    // pages handed over as a FetchedPageView, which load through a command of their own.
    auto* table = new SiteTableWindow(
        m_workRunner->pool(), request, siteScanSetup(), [this](const shell::ListedPage& page) { openListedPage(page); },
        [this](const shell::FetchedPageView& page) {
            raise();
            activateWindow();
            m_runner->run([&page](shell::Commands& c) { c.pages.loadFetchedPage(page); });
        },
        this);
    table->show();
}

void MainForm::rescanPage()
{
    m_runner->run([](shell::Commands& c) { c.pages.rescanPage(); });
}

// Save Page writes over the loaded file; with none loaded it asks for one, as
// Save Page As does, and with nothing to save it says so.
void MainForm::savePage()
{
    // A page typed into an empty editor may have no bytes in the cache yet; pageEdited() covers
    // that case, so it goes to Save Page As instead of being reported as nothing to save.
    const shell::Application& app = *m_application;
    if (!app.currentFileName().empty())
        m_runner->run([](shell::Commands& c) { c.pages.savePage(); });
    else if (app.page().cache.length() > 0 || app.pageEdited())
        savePageAs();
    else
        showStatusHint(QStringLiteral("Nothing to save: load a page (Ctrl+L) or type one into Edit Page"));
}

void MainForm::savePageAs()
{
    m_runner->run([](shell::Commands& c) { c.pages.savePageAs(); });
}

void MainForm::loadQuickLoadEntry(int entry)
{
    // The index counts from 0, in the same order as the captions in refreshQuickLoadMenu().
    m_runner->run([entry](shell::Commands& c) { c.pages.loadQuickLoadEntry(entry); });
}

void MainForm::reopenWithEncoding(const std::string& encoding)
{
    m_runner->run([encoding](shell::Commands& c) { c.pages.reopenWithEncoding(encoding); });
}

void MainForm::showDocs()
{
    // This call does not go through the runner, so it has to check for itself that no work is
    // under way.
    if (!m_application->busy())
        m_application->showDocs();
}

void MainForm::showAbout()
{
    // A second request brings the open window to the front instead of making another.
    if (m_about) {
        m_about->raise();
        m_about->activateWindow();
        return;
    }
    m_about = new AboutForm([this] { m_application->openUpdatesPage(); }, this);
    m_about->show();
    // Centred once shown: showing settles the size of the wrapped description.
    m_about->centreOnScreen();
}

// Going through close() lets closeEvent() cancel running work and ask about unsaved edits.
void MainForm::quit() { close(); }

void MainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The constructor centred the window before it was shown, when the size of its frame may not
    // be known, so the first showing centres it again. Later showings leave it where the user put
    // it.
    if (!m_shownOnce) {
        m_shownOnce = true;
        centreOnScreen();
    }
}

void MainForm::closeEvent(QCloseEvent* event)
{
    // Work under way is cancelled first; the window closes once its command
    // has ended (afterCommand), with everything as it was before.
    if (m_application->busy()) {
        // Closing now takes two passes. This one sets the flag, asks for the cancel and refuses
        // the event; when the command has ended, afterCommand() calls close(), and this handler
        // starts again with busy() false.
        m_closeAfterWork = true;
        m_workRunner->cancel();
        event->ignore();
        return;
    }
    // Unsaved edits: Cancel (or a save that failed) keeps the window open.
    bool mayClose = true;
    // The command writes mayClose and the next test reads it, so run() has to have finished by
    // then. Once the program has ended no command is run, and a further close is simply accepted.
    if (!m_ended)
        m_runner->run([&mayClose](shell::Commands& c) { mayClose = c.pages.maySetPageAside(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    endProgram();
    event->accept();
}

void MainForm::endProgram()
{
    if (m_ended)
        return;
    // Set before end(), so that a call arriving while the application ends returns at once and
    // programEnded is emitted a single time. The signal comes last, after end() has returned and
    // the About window was told to close.
    m_ended = true;
    m_application->end();
    if (m_about)
        m_about->close();
    emit programEnded();
}

} // namespace keyloom::gui

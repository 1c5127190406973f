#include "MainForm.h"
#include "SiteTableWindow.h"
#include "WindowPlacement.h"

#include "AboutForm.h"
#include "AuditTab.h"
#include "ByteCodec.h"
#include "CommandRunner.h"
#include "EditMetaTagsTab.h"
#include "EditPageTab.h"
#include "FlagCheckBoxes.h"
#include "PageReportTab.h"
#include "PrefsTab.h"
#include "ProgramIcon.h"
#include "QtWorkRunner.h"
#include "ScanKeywordsTab.h"
#include "SocialHeadTab.h"
#include "ViewBodyTab.h"
#include "WorkIndicator.h"
#include "audit/AuditRules.h"
#include "shell/Application.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace keyloom::gui {

MainForm::MainForm(base::Platform& platform, shell::ProgramPaths paths, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    m_platform = &platform;
    setWindowIcon(ProgramIcon::icon());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildPictureButtons());
    SSTab1 = new QTabWidget(central);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(m_scanKeywords = new ScanKeywordsTab, QStringLiteral("Scan Keywords"));
    SSTab1->addTab(m_editMetaTags = new EditMetaTagsTab, QStringLiteral("Edit Meta Tags"));
    SSTab1->addTab(m_viewBody = new ViewBodyTab, QStringLiteral("View Body"));
    SSTab1->addTab(m_pageReport = new PageReportTab, QStringLiteral("Page Report"));
    SSTab1->addTab(m_audit = new AuditTab, QStringLiteral("Audit"));
    SSTab1->addTab(m_socialHead = new SocialHeadTab, QStringLiteral("Social && Head"));
    SSTab1->addTab(m_editPage = new EditPageTab, QStringLiteral("Edit Page"));
    SSTab1->addTab(m_prefs = new PrefsTab, QStringLiteral("Prefs"));
    layout->addWidget(SSTab1, 1);
    setCentralWidget(central);
    buildMenus();
    buildStatusBar();
    resize(980, 680);

    m_pageEditor = std::make_unique<QtPageEditor>(*m_editPage->htmlDocumentEditor,
                                                  [this] { return m_application->page().cache.text(); });
    m_workRunner = std::make_unique<QtWorkRunner>(*m_workIndicator);
    m_application = std::make_unique<shell::Application>(platform, *m_pageEditor, std::move(paths), *m_workRunner);
    ByteCodec::followPageOf(m_application.get());
    m_runner = std::make_unique<CommandRunner>(*m_application, [this] { afterCommand(); });
    connect(m_editPage->htmlDocumentEditor->document(), &QTextDocument::modificationChanged, this,
            [this] { refreshPageStatus(); });
    m_scanKeywords->connectTo(*m_runner);
    m_editMetaTags->connectTo(*m_runner);
    m_viewBody->connectTo(*m_runner);
    m_pageReport->connectTo(*m_runner);
    m_audit->connectTo(*m_runner, [this] { SSTab1->setCurrentWidget(m_editPage); });
    m_socialHead->connectTo(*m_runner);
    m_editPage->connectTo(*m_runner);
    m_prefs->connectTo(*m_runner);
    m_flagBoxes = std::make_unique<FlagCheckBoxes>(*this);
    m_flagBoxes->connectTo(*m_runner);

    connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
        refreshShownTab();
        auditIfShown();
    });

    centreOnScreen();
    m_application->start();
    SSTab1->setCurrentIndex(0);
    refresh();
}

MainForm::~MainForm() { ByteCodec::followPageOf(nullptr); }

QWidget* MainForm::buildPictureButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        pictureButton("LoadIcon", QStyle::SP_DialogOpenButton, QStringLiteral("Load Page"), &MainForm::loadIconClick));
    layout->addWidget(
        pictureButton("Picture1", QStyle::SP_BrowserReload, QStringLiteral("Rescan"), &MainForm::picture1Click));
    layout->addWidget(
        pictureButton("Picture2", QStyle::SP_DialogSaveButton, QStringLiteral("Save Page"), &MainForm::picture2Click));
    layout->addWidget(
        pictureButton("Picture3", QStyle::SP_DialogCloseButton, QStringLiteral("Quit"), &MainForm::picture3Click));
    layout->addWidget(
        pictureButton("Picture4", QStyle::SP_MessageBoxInformation, QStringLiteral("About"), &MainForm::picture4Click));
    layout->addStretch(1);
    return row;
}

QToolButton* MainForm::pictureButton(const char* name, QStyle::StandardPixmap icon, const QString& toolTip,
                                     void (MainForm::*handler)())
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(style()->standardIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setToolTip(toolTip);
    connect(button, &QToolButton::clicked, this, handler);
    return button;
}

QAction* MainForm::menuAction(QMenu* menu, const char* name, const QString& caption, void (MainForm::*handler)())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void MainForm::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_file"));
    menuAction(file, "Mnu_File_new", QStringLiteral("&New"), &MainForm::mnuFileNewClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    menuAction(file, "mnu_file_Load", QStringLiteral("&Load Page"), &MainForm::mnuFileLoadClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    menuAction(file, "mnu_File_OpenFolder", QStringLiteral("Open &Folder..."), &MainForm::openFolder);
    file->addSeparator()->setObjectName(QStringLiteral("mnu_File_nothing"));
    menuAction(file, "mnu_File_SAVE", QStringLiteral("&Save Page"), &MainForm::mnuFileSaveClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menuAction(file, "mnu_File_SAVESA", QStringLiteral("&Save Page As"), &MainForm::mnuFileSaveAsClick);
    buildReopenMenu(file);
    m_quickLoadSeparator = file->addSeparator();
    m_quickLoadSeparator->setObjectName(QStringLiteral("mnu_file_QuickLoadSlash"));
    m_quickLoadSeparator->setVisible(false);
    for (int entry = 1; entry <= static_cast<int>(m_quickLoadEntries.size()); ++entry) {
        QAction* action = file->addAction(QString());
        action->setObjectName(QStringLiteral("mnu_file_QuickLoadFile%1").arg(entry));
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, entry] { mnuFileQuickLoadFileClick(entry); });
        m_quickLoadEntries[static_cast<std::size_t>(entry - 1)] = action;
    }
    file->addSeparator()->setObjectName(QStringLiteral("mnu_file_slash"));
    menuAction(file, "mnu_File_Quit", QStringLiteral("&Quit"), &MainForm::mnuFileQuitClick);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_Help"));
    menuAction(help, "mnu_Help_Show_Docs", QStringLiteral("Docs"), &MainForm::mnuHelpShowDocsClick);
    help->addSeparator()->setObjectName(QStringLiteral("mnu_help_divider0"));
    menuAction(help, "mnu_help_About", QStringLiteral("&About"), &MainForm::mnuHelpAboutClick);
}

// The character sets a page is most often in, for "Reopen With Encoding".
void MainForm::buildReopenMenu(QMenu* file)
{
    m_reopenMenu = file->addMenu(QStringLiteral("Reopen With &Encoding"));
    m_reopenMenu->setObjectName(QStringLiteral("mnu_File_ReopenWithEncoding"));
    m_reopenMenu->menuAction()->setObjectName(QStringLiteral("mnu_File_ReopenWithEncoding_Menu"));
    for (const char* name :
         {"UTF-8", "UTF-16LE", "UTF-16BE", "windows-1252", "ISO-8859-2", "ISO-8859-5", "ISO-8859-7", "ISO-8859-15",
          "windows-1250", "windows-1251", "KOI8-R", "Shift_JIS", "EUC-JP", "GB18030", "Big5", "EUC-KR"}) {
        QAction* action = m_reopenMenu->addAction(QString::fromLatin1(name));
        action->setObjectName(QStringLiteral("mnu_File_Reopen_%1").arg(QString::fromLatin1(name)));
        connect(action, &QAction::triggered, this, [this, encoding = std::string(name)] {
            m_runner->run([encoding](shell::Commands& c) { c.pages.reopenWithEncoding(encoding); });
        });
    }
}

void MainForm::tellUnencodableOnce()
{
    if (!ByteCodec::takeUnencodable() || m_unencodableToldFor == m_application->currentFileName())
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
        centralWidget()->setEnabled(!shown);
        menuBar()->setEnabled(!shown);
    });
}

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
    if (m_closeAfterWork) {
        m_closeAfterWork = false;
        close();
    }
}

void MainForm::showStatusHint(const QString& text) { m_statusHint->setText(text); }

void MainForm::centreOnScreen() { gui::centreOnScreen(*this); }

void MainForm::refresh()
{
    shell::Application& app = *m_application;
    setWindowTitle(ByteCodec::fileNameToText(app.windowTitle()));
    refreshQuickLoadMenu();
    m_flagBoxes->show(app.flags());

    const bool resetLists = m_shownDropDownsGeneration != app.dropDownsGeneration();
    m_shownDropDownsGeneration = app.dropDownsGeneration();
    m_scanKeywords->refresh(app);
    m_editMetaTags->refresh(app, resetLists);
    m_viewBody->refresh(app);
    refreshShownTab();
    m_pageReport->refresh(app);
    m_audit->refresh(app);
    m_socialHead->refresh(app);
    m_editPage->refresh(app);
    m_prefs->refresh(app, resetLists);
    refreshPageStatus();
    refreshRescanHint();
    auditIfShown();
}

// The audit of a large page takes seconds: it is made when the Audit tab shows.
void MainForm::auditIfShown()
{
    if (SSTab1->currentWidget() == m_audit && m_application->auditPending())
        m_runner->run([](shell::Commands& c) { c.pages.auditPendingPage(); });
}

// The body text and the page editor are made for their tab only when it shows.
void MainForm::refreshShownTab()
{
    QWidget* shown = SSTab1->currentWidget();
    if (shown == m_viewBody)
        m_viewBody->refreshBody(*m_application);
    else if (shown == m_editPage)
        m_pageEditor->fillIfPending();
}

void MainForm::refreshRescanHint()
{
    static const QString hint = QStringLiteral("Options changed: press Rescan to apply them");
    const bool changed = m_application->optionsChangedSinceScan();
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
        m_quickLoadEntries[entry]->setText(caption);
        m_quickLoadEntries[entry]->setVisible(menu.visible[entry]);
    }
}

void MainForm::loadIconClick()
{
    m_runner->run([](shell::Commands& c) { c.pages.loadPage(); });
}

void MainForm::mnuFileLoadClick()
{
    m_runner->run([](shell::Commands& c) { c.pages.loadPage(); });
}

void MainForm::openFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Open Folder"));
    if (folder.isEmpty())
        return;
    const shell::Application& app = *m_application;
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The pages are audited as the Audit tab audits the shown page: the kept rules and its focus keyphrase.
    site::ScanSetup setup = app.pageSettings();
    setup.audit =
        pipeline::AuditRequest{audit::parseRuleSettings(app.flags().auditRules), app.focusKeyphrase(), now, nullptr};
    auto* table = new SiteTableWindow(
        folder.toStdString(), std::move(setup),
        [this](const std::string& page) {
            m_runner->run([page](shell::Commands& c) { c.pages.loadListedPage(page); });
        },
        this);
    table->show();
}

void MainForm::picture1Click()
{
    m_runner->run([](shell::Commands& c) { c.pages.rescanPage(); });
}

void MainForm::picture2Click()
{
    m_runner->run([](shell::Commands& c) { c.pages.savePage(); });
}

void MainForm::mnuFileSaveClick()
{
    m_runner->run([](shell::Commands& c) { c.pages.savePage(); });
}

void MainForm::mnuFileSaveAsClick()
{
    m_runner->run([](shell::Commands& c) { c.pages.savePageAs(); });
}

void MainForm::mnuFileNewClick()
{
    m_runner->run([](shell::Commands& c) { c.pages.newPage(); });
}

void MainForm::mnuFileQuickLoadFileClick(int entry)
{
    m_runner->run([entry](shell::Commands& c) { c.pages.loadQuickLoadEntry(entry - 1); });
}

void MainForm::mnuHelpShowDocsClick()
{
    if (!m_application->busy())
        m_application->showDocs();
}

void MainForm::mnuHelpAboutClick() { showAbout(); }

void MainForm::picture4Click() { showAbout(); }

void MainForm::showAbout()
{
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

void MainForm::mnuFileQuitClick() { close(); }

void MainForm::picture3Click() { close(); }

void MainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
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
        m_closeAfterWork = true;
        m_workRunner->cancel();
        event->ignore();
        return;
    }
    // Unsaved edits: Cancel (or a save that failed) keeps the window open.
    bool mayClose = true;
    if (!m_ended)
        m_runner->run([&mayClose](shell::Commands& c) { mayClose = c.pages.maySetPageAside(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    ProgramEnded();
    event->accept();
}

void MainForm::ProgramEnded()
{
    if (m_ended)
        return;
    m_ended = true;
    m_application->end();
    if (m_about)
        m_about->close();
    emit programEnded();
}

} // namespace keyloom::gui

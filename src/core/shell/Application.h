#pragma once

#include "shell/ApplicationState.h"
#include "shell/FilterPage.h"
#include "shell/MetaFieldCommands.h"
#include "shell/OptionCommands.h"
#include "shell/PageCommands.h"
#include "shell/ResultCommands.h"

#include <cstdint>
#include <string>
#include <utility>

namespace keyloom::testing {
struct ApplicationTestAccess;
}

namespace keyloom::shell {

// The commands of the main window, grouped by what they work on.
struct Commands {
    PageCommands& pages;
    MetaFieldCommands& metaFields;
    FilterPage& filterPage;
    OptionCommands& options;
    ResultCommands& results;
};

// The application object: owns every subsystem's state and runs every command
// of the main window. The window only forwards events here and shows the state.
class Application {
public:
    // Long work runs on `work`; without one it runs on the caller's thread.
    Application(base::Platform& platform, PageEditor& editor, ProgramPaths paths, WorkRunner& work);
    Application(base::Platform& platform, PageEditor& editor, ProgramPaths paths);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up: defaults, preferences, lists and dictionaries (the window's own
    // steps, centring and selecting the first tab, are the window's).
    void start();
    // Whether every scan audits the page too (the window's Audit tab), or only when
    // "Include Audit In Report" asks for it (the command line's report and rebuild).
    void setAuditEveryScan(bool every) { m_state.audit.setEveryScan(every); }
    // Whether every scan includes readability and where its passages are (the
    // window's Readability tab), or only when "Include Readability In Report" asks.
    void setReadabilityEveryScan(bool every) { m_state.readabilityEveryScan = every; }
    void setPageReading(base::PageReading how) { m_state.pageReading = how; }

    // Runs one command, `command(Commands&)`, unless another one is under way
    // (its long work running while the window handles events): false then.
    template <class Command> bool run(Command&& command)
    {
        if (m_busy)
            return false;
        BusyFlag flag(m_busy);
        std::forward<Command>(command)(m_commands);
        return true;
    }
    bool busy() const { return m_busy; }

    // Writes the preferences; false (after a message) when that failed.
    bool end();
    void showDocs();
    void openUpdatesPage();

    // --- state shown by the window ----------------------------------------
    const std::string& windowTitle() const { return m_state.shown.windowTitle(); }
    const std::string& currentFileName() const { return m_state.shown.fileName(); }
    // The shown page came from an address (a crawl's page no file makes): read-only.
    bool shownPageFetched() const { return m_state.shown.fetched(); }
    const keywords::PageAnalysis& page() const { return m_state.shown.analysis(); }
    const keywords::ScanOutputs& outputs() const { return m_state.shown.analysis().outputs; }
    // The audit of the last scan, in page order.
    const audit::AuditResult& audit() const { return m_state.audit.result(); }
    std::uint64_t auditGeneration() const { return m_state.audit.generation(); }
    bool auditPending() const { return m_state.audit.pending(); }
    bool auditCancelled() const { return m_state.audit.cancelled(); }
    const metatags::MetaFields& fields() const { return m_state.fields.classic(); }
    const headtags::HeadFields& headFields() const { return m_state.fields.head(); }
    // Every field by its FieldId.
    const headtags::FieldModel& fieldModel() const { return m_state.fields; }
    const std::string& focusKeyphrase() const { return m_state.audit.focusKeyphrase(); } // the Audit tab's
    const QuickLoadList::MenuState& quickLoadMenu() const { return m_state.quickLoadMenu; }
    const base::OptionFlags& flags() const { return m_state.flags; }
    const WindowChecks& checks() const { return m_state.checks; }
    const std::string& minMatchesText() const { return m_state.minMatchesText; }
    const std::string& userKeywords() const { return m_state.additionalKeywords; }
    const std::string& filterBoxText() const { return m_state.filters.boxText; }
    const words::FilterDictionary& filters() const { return m_state.filters; }
    // What a page is analysed with now: the shown one at its next scan, and each page of a folder.
    pipeline::PageSettings pageSettings() const { return analysisSettings(m_state, m_frontend.paths); }
    const std::string& currentDictionaryName() const { return m_filterPage.currentDictionaryName(); }
    const std::string& defaultDictionaryName() const { return m_state.flags.defaultDictionaryFile; }
    // Increases whenever the preset drop-downs are refilled (they show "Select" again).
    std::uint64_t dropDownsGeneration() const { return m_state.dropDownsGeneration; }
    // True when an option the scan reads changed since the shown page was scanned.
    bool optionsChangedSinceScan() const { return m_state.optionsChangedSinceScan(); }
    const ProgramPaths& paths() const { return m_frontend.paths; }
    std::int64_t searchNextPosition() const { return m_state.search.nextPosition; }
    const PageStatus& pageStatus() const { return m_state.status; }
    const std::optional<readability::Readability>& readability() const { return m_state.readability; }
    std::uint64_t readabilityGeneration() const { return m_state.readabilityGeneration; }
    // The page or a field was changed since the last load or save.
    bool pageEdited() const { return m_state.status.edited || m_frontend.editor.isModified(); }

private:
    friend struct testing::ApplicationTestAccess;

    class BusyFlag {
    public:
        explicit BusyFlag(bool& busy) : m_busy(busy) { m_busy = true; }
        ~BusyFlag() { m_busy = false; }
        BusyFlag(const BusyFlag&) = delete;
        BusyFlag& operator=(const BusyFlag&) = delete;

    private:
        bool& m_busy;
    };

    DirectWorkRunner m_directWork;
    Frontend m_frontend;
    ApplicationState m_state;
    PageCommands m_pages;
    MetaFieldCommands m_metaFields;
    FilterPage m_filterPage;
    OptionCommands m_options;
    ResultCommands m_results;
    Commands m_commands;
    bool m_busy = false;
};

} // namespace keyloom::shell

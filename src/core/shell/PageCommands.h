#pragma once

#include "html/PageRebuild.h"
#include "shell/ApplicationState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace keyloom::shell {

// The commands that load, scan, rebuild and save the page. Each long one asks
// its questions first, computes on the work runner into objects of its own and
// only then puts the results in place: a cancelled command changes nothing.
class PageCommands {
public:
    PageCommands(ApplicationState& state, Frontend& frontend) : m_state(state), m_frontend(frontend) {}

    void newPage();                    // "&New"
    void loadPage();                   // "Load Page": the open dialog, then load and scan
    void loadQuickLoadEntry(int slot); // a quick-load entry of the "&File" menu, from 0
    void rescanPage();                 // "Rescan": the edited text when the editor was changed
    void rebuildPage();                // "Rebuild Page": the rebuilt page in the editor
    void savePage();                   // "&Save Page": over the loaded file
    void savePageAs();                 // "&Save Page As"
    // "Reopen With Encoding": the loaded file again, read in the named character
    // set; an unknown name is told and changes nothing. Edits are lost only
    // when the user agrees.
    void reopenWithEncoding(const std::string& encodingName);
    void findInPage(const std::string& searchText);
    void findNextInPage(const std::string& searchText);

    enum class QuickLoad { Add, Keep };
    // Loads a page and scans it when it has at least one byte: the page's
    // length, or -1 when it could not be read (after the message) or the load
    // was cancelled.
    std::int64_t loadAndScanPage(const std::string& path, QuickLoad quickLoad);

    enum class RebuildResult { Written, NothingToDo, Declined, WriteFailed, Cancelled };
    // Rebuilds the page with the fields and writes it to `target`; what was
    // written is then the page.
    RebuildResult writeRebuiltPage(const std::string& target);
    // The rebuilt page's bytes without writing them: nullopt when there is no
    // page, the user declined the structure warning or the work was cancelled.
    std::optional<std::string> rebuiltPage();

private:
    struct Rebuild;

    RebuildResult rebuild(html::RebuildTarget target, const std::string& path, std::string* bytesOut);
    std::optional<std::string> editedText() const;
    void find(std::int64_t from, const std::string& searchText);
    void takeScan(std::unique_ptr<keywords::PageAnalysis> page, words::FilterDictionary filters,
                  std::string additionalKeywords);
    void scan(keywords::PageAnalysis& page, words::FilterDictionary& filters, std::string& additionalKeywords,
              const std::string& fileName, base::Progress& progress) const;

    ApplicationState& m_state;
    Frontend& m_frontend;
};

} // namespace keyloom::shell

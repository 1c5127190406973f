#pragma once

#include "html/PageRebuild.h"
#include "pipeline/PageAnalyser.h"
#include "shell/ApplicationState.h"
#include "shell/SiteCrawl.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::shell {

// The one settings value a page is analysed with, from what the program holds
// now (the options, the filter words, the user's keywords): the same for the
// shown page and for every page of a folder.
pipeline::PageSettings analysisSettings(const ApplicationState& state, const ProgramPaths& paths);

// A page picked from a list of pages (the Open Folder table): where to put the
// page editor's caret or selection, and what the checks across the site found
// on the page, shown with its audit.
struct ListedPage {
    struct Place {
        std::int64_t offset = 0; // in the page's bytes
        std::string text;        // selected where the page's bytes there are these; else the caret only
    };
    std::string path;
    std::optional<Place> place;
    std::vector<audit::Finding> siteFindings;
};

// The shown page's readability settings: the audit's rules kept in the
// preferences (thresholds and severities), and its passages kept for the
// window's Readability tab.
readability::ReadabilitySettings windowReadabilitySettings(const ApplicationState& state);

// The commands that load, scan, rebuild and save the page. Each long one asks
// its questions first, computes on the work runner into objects of its own and
// only then puts the results in place: a cancelled command changes nothing.
class PageCommands {
public:
    PageCommands(ApplicationState& state, Frontend& frontend) : m_state(state), m_frontend(frontend) {}

    void newPage(); // "&New"
    // Before the page is set aside (New, Load Page, a quick-load entry, Quit,
    // closing the window): when the page text or a field was edited or the
    // page rebuilt since the last load or save, asks whether to save it. True
    // when the caller may go on: nothing to save, No, or Yes and saved.
    bool maySetPageAside();
    void loadPage();                   // "Load Page": the open dialog, then load and scan
    void reviewChanges();              // "Review Changes": what a save would change, shown
    void loadQuickLoadEntry(int slot); // a quick-load entry of the "&File" menu, from 0
    // A page picked from a list of pages (the Open Folder table): the unsaved
    // question first, then loaded and scanned as "Load Page" loads a file; the
    // page editor then selects the place, and the site's findings stay with
    // the page's audits until another page is loaded.
    void loadListedPage(const ListedPage& page);
    void loadListedPage(const std::string& path) { loadListedPage(ListedPage{path, std::nullopt, {}}); }
    // A page a crawl fetched that no file makes: the unsaved question first,
    // then its body scanned as a loaded page's bytes are, shown under its
    // address with what HTTP showed of it among the audit's findings. The saves
    // refuse it, saying it came from that address.
    void loadFetchedPage(const FetchedPageView& page);
    void rescanPage();  // "Rescan": the edited text when the editor was changed
    void rebuildPage(); // "Rebuild Page": the rebuilt page in the editor
    void savePage();    // "&Save Page": over the loaded file
    void savePageAs();  // "&Save Page As"
    // "Reopen With Encoding": the loaded file again, read in the named character
    // set; an unknown name is told and changes nothing. Edits are lost only
    // when the user agrees.
    void reopenWithEncoding(const std::string& encodingName);
    void findInPage(const std::string& searchText);
    void findNextInPage(const std::string& searchText);
    // The Audit tab's focus keyphrase: kept, and the shown page audited again with it.
    void setFocusKeyphrase(const std::string& phrase);
    // Audits the shown page when its last scan left the audit for later (the
    // window asks when the Audit tab shows, so a page's results come first).
    void auditPendingPage();
    // Selects the place of the audit's finding (by its index) in the page editor.
    void showFinding(std::size_t index);

    enum class QuickLoad { Add, Keep };
    // Loads a page and scans it when it has at least one byte: the page's
    // length, or -1 when it could not be read (after the message) or the load
    // was cancelled.
    std::int64_t loadAndScanPage(const std::string& path, QuickLoad quickLoad);
    // The same over the bytes of `path` its caller has just read.
    std::int64_t loadAndScanPage(const std::string& path, QuickLoad quickLoad, base::LoadedBytes readBytes);

    enum class RebuildResult { Written, NothingToDo, Declined, WriteFailed, Cancelled };
    // Rebuilds the page with the fields and writes it to `target`; what was
    // written is then the page.
    RebuildResult writeRebuiltPage(const std::string& target);
    // The rebuilt page's bytes without writing them: nullopt when there is no
    // page, the user declined the structure warning or the work was cancelled.
    std::optional<std::string> rebuiltPage();

private:
    // Where a rebuilt page goes: into the editor ("Rebuild Page"), over a file
    // (the saves), or only back to the caller (a preview, the command line).
    struct RebuildGoal {
        enum class Kind { Editor, File, Caller };
        Kind kind;
        std::string path; // for File
    };
    struct Rebuilt {
        RebuildResult result;
        std::string page; // the rebuilt bytes, for the Caller when Written
    };
    // The page as it is now, its spans refreshed from it, and what its outline check found.
    struct RebuildDraft {
        std::unique_ptr<keywords::PageAnalysis> head;
        std::optional<std::string> edited; // the editor's text when it was changed
        std::string problem;               // "" when the outline is sound
    };

    Rebuilt rebuild(const RebuildGoal& goal);
    Rebuilt rebuildWithinMemory(const RebuildGoal& goal);
    // Nothing when cancelled.
    std::optional<RebuildDraft> refreshedDraft();
    // The draft's page and head become the shown ones (also when the rebuild goes no further).
    void takeDraft(RebuildDraft& draft);
    // How a save goes: at once, or after the user has seen the changes and/or
    // once the old file is kept as a backup (both read the old bytes first).
    struct SavePlan {
        bool writeAtOnce = false;
        bool review = false;
        bool backup = false;
    };
    SavePlan savePlan(const RebuildGoal& goal) const;
    // The save the plan left for after the rebuild: false when the user turned
    // it down on seeing the changes.
    // A choice changed in the review redrafts `page` from `head`.
    bool saveAfterReview(const std::string& path, keywords::PageAnalysis& head, std::string& page, const SavePlan& plan,
                         const std::optional<std::string>& oldBytes, bool& written);
    // What was written or put in the editor is then the page.
    void showRebuiltPage(const RebuildGoal& goal, const std::string& page);
    std::optional<std::string> editedText() const;
    void find(std::int64_t from, const std::string& searchText);
    // `siteFindings` replace those of the page shown before; without them a page of
    // another file drops those, the same file (read again) keeps them.
    std::int64_t loadAndScan(const std::string& path, QuickLoad quickLoad, std::optional<base::LoadedBytes> bytes,
                             const std::vector<audit::Finding>* siteFindings = nullptr);
    void selectPlace(const ListedPage::Place& place);
    bool refusedAsFetched();
    // Puts a page's analysis in place of the shown one's.
    void takeScan(pipeline::Analysis analysis);
    // The shown page's analysis of `page`: the audit included (its block
    // appended to the report) when "Include Audit In Report" is on.
    pipeline::Analysis analyse(const html::DocumentCache& page, const std::string& fileName,
                               base::Progress& progress) const;

    // What a rebuild writes from: the fields and the choices that shape the block.
    struct RebuildInputs {
        html::RebuildFields fields;
        std::array<std::string, headtags::kHeadFieldCount> headText;
        std::array<bool, headtags::kHeadFieldCount> headMarked{};
        bool operator==(const RebuildInputs& other) const;
    };
    // The page as the last rebuild made it, and what it was made from. A rebuild
    // run on its own output need not give the same bytes (the old tags' line
    // ends stay behind once): while neither the page nor an input has changed
    // since, a save writes the page as shown and a review shows those bytes.
    struct LastRebuild {
        std::string page;
        RebuildInputs inputs;
    };
    RebuildInputs rebuildInputs() const;
    // The rebuilt page of `head` (its spans fresh) with the fields and head tag edits.
    std::string composePage(keywords::PageAnalysis& head, const RebuildInputs& inputs) const;
    // The review's two rebuild choices ("Change Only Edited Tags", "Write Tags In
    // The Page's Case"): a change sets the option and drafts the page from `head` again.
    void offerRebuildChoices(base::ChangesReview& review, keywords::PageAnalysis& head);
    bool shownIsLastRebuild(const RebuildDraft& draft, const RebuildInputs& inputs) const;

    ApplicationState& m_state;
    Frontend& m_frontend;
    std::optional<LastRebuild> m_lastRebuild;
};

} // namespace keyloom::shell

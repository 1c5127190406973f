#include "shell/PageCommands.h"

#include "audit/AuditRules.h"
#include "headtags/HeadTagWriter.h"
#include "html/PageRebuild.h"
#include "html/StructureCheck.h"
#include "shell/Messages.h"
#include "shell/PageAuditor.h"
#include "shell/PageFileDialog.h"

#include "base/LineDiff.h"

#include <algorithm>
#include <new>

namespace keyloom::shell {

namespace {

constexpr std::string_view kBackupSuffix = ".bak";

base::FileDialogRequest pageDialog(base::FileDialogRequest::Kind kind, const ApplicationState& state)
{
    base::FileDialogRequest request = pageFileRequest(kind, state.shown.fileName(), state.flags);
    request.fileMustExist = kind == base::FileDialogRequest::Kind::Open;
    request.overwritePrompt = kind == base::FileDialogRequest::Kind::Save;
    return request;
}

} // namespace

pipeline::PageSettings analysisSettings(const ApplicationState& state, const ProgramPaths& paths)
{
    pipeline::PageSettings settings;
    settings.flags = state.flags;
    settings.filters = state.filters;
    settings.additionalKeywords = state.additionalKeywords;
    settings.minMatchesText = state.minMatchesText;
    settings.languageListFolder = paths.dataFolder + "/dictionary/languages";
    settings.readabilityFolder = paths.dataFolder + "/readability";
    settings.dictionaryNamed = state.dictionaryNamed;
    return settings;
}

readability::ReadabilitySettings windowReadabilitySettings(const ApplicationState& state)
{
    readability::ReadabilitySettings settings;
    settings.rules = audit::parseRuleSettings(state.flags.auditRules);
    settings.keepPassages = state.readabilityEveryScan;
    return settings;
}

// --- loading and scanning -----------------------------------------------------

bool PageCommands::maySetPageAside()
{
    // A page shown as fetched is never saved: there is nothing to ask.
    if (m_state.shown.fetched())
        return true;
    if (!m_state.status.edited && !m_frontend.editor.isModified())
        return true;
    const base::Answer answer = m_frontend.platform.messageBox(
        messages::kSaveChangesQuestion, base::Buttons::YesNoCancel, base::Icon::Question, base::kProgramName);
    if (answer == base::Answer::No)
        return true;
    if (answer != base::Answer::Yes)
        return false;
    // Yes saves as "Save Page" does (a page without a file asks where); a save
    // that fails or is cancelled keeps the page.
    if (m_state.shown.fileName().empty())
        savePageAs();
    else
        savePage();
    return !m_state.status.edited && !m_frontend.editor.isModified();
}

void PageCommands::loadPage()
{
    if (!maySetPageAside())
        return;
    const base::FileDialogRequest request = pageDialog(base::FileDialogRequest::Kind::Open, m_state);
    const base::FileDialogResult result = base::finishDialog(request, m_frontend.platform.chooseOpenFile(request));
    m_state.flags.pageExtensionIndex = fileTypeIndexAfter(result, m_state.flags);
    if (result.path.empty() || !base::fileExists(result.path))
        return;
    // A character set chosen for one page is not the next one's.
    m_state.flags.pageEncoding.clear();
    loadAndScanPage(result.path, QuickLoad::Add);
}

void PageCommands::loadQuickLoadEntry(int slot)
{
    // The slot is checked first, so a menu slot without an entry returns before the unsaved
    // question is asked.
    if (slot < 0 || slot >= m_state.quickLoad.entryCount || !maySetPageAside())
        return;
    m_state.flags.pageEncoding.clear();
    loadAndScanPage(m_state.quickLoad.entries[static_cast<std::size_t>(slot)], QuickLoad::Keep);
}

void PageCommands::loadListedPage(const ListedPage& page)
{
    if (!maySetPageAside())
        return;
    m_state.flags.pageEncoding.clear();
    if (loadAndScan(page.path, QuickLoad::Add, std::nullopt, &page.siteFindings) < 0 || !page.place)
        return;
    selectPlace(*page.place);
}

void PageCommands::loadFetchedPage(const FetchedPageView& page)
{
    if (!maySetPageAside())
        return;
    // Read as the crawl read it: in the charset the server named, else by the page's own rules.
    m_state.flags.pageEncoding = page.charset;
    if (loadAndScan(page.address, QuickLoad::Keep, base::LoadedBytes(page.body), &page.findings) >= 0)
        m_state.shown.setFetchedFrom(page.address);
}

// True (after telling so) when the shown page came from an address, not a file.
bool PageCommands::refusedAsFetched()
{
    if (!m_state.shown.fetched())
        return false;
    m_frontend.platform.tell(messages::fetchedPageNotSaved(m_state.shown.fileName()));
    return true;
}

// A place beyond the page (the file changed since the folder was read) puts
// the caret at its end.
void PageCommands::selectPlace(const ListedPage::Place& place)
{
    const std::string_view bytes = m_state.shown.analysis().cache.text();
    const auto offset = static_cast<std::size_t>(std::clamp<std::int64_t>(place.offset, 0, std::ssize(bytes)));
    const bool there = !place.text.empty() && bytes.substr(offset, place.text.size()) == place.text;
    m_frontend.editor.select(static_cast<std::int64_t>(offset), there ? std::ssize(place.text) : 0);
}

void PageCommands::reopenWithEncoding(const std::string& encodingName)
{
    if (m_state.shown.fileName().empty() || m_state.shown.fetched())
        return;
    if (!text::Encoding::byName(encodingName)) {
        m_frontend.platform.tell(messages::unknownCharacterSet(encodingName));
        return;
    }
    const bool edited = m_state.status.edited || m_frontend.editor.isModified();
    if (edited && !m_frontend.platform.confirm(messages::kReopenLosesChangesQuestion, base::kProgramName))
        return;
    const std::string previous = m_state.flags.pageEncoding;
    m_state.flags.pageEncoding = encodingName;
    if (loadAndScanPage(m_state.shown.fileName(), QuickLoad::Keep) < 0)
        m_state.flags.pageEncoding = previous;
}

std::int64_t PageCommands::loadAndScanPage(const std::string& path, QuickLoad quickLoad)
{
    return loadAndScan(path, quickLoad, std::nullopt);
}

std::int64_t PageCommands::loadAndScanPage(const std::string& path, QuickLoad quickLoad, base::LoadedBytes readBytes)
{
    return loadAndScan(path, quickLoad, std::move(readBytes));
}

std::int64_t PageCommands::loadAndScan(const std::string& path, QuickLoad quickLoad,
                                       std::optional<base::LoadedBytes> bytes,
                                       const std::vector<audit::Finding>* siteFindings)
{
    base::BusyPointer busy(m_frontend.platform);
    std::optional<pipeline::Analysis> analysis;
    LineEnds lineEnds = LineEnds::None;
    bool done = false;
    try {
        done = m_frontend.work.run([&](base::Progress& progress) {
            if (!bytes)
                bytes = base::readPageFile(path, m_state.pageReading, progress);
            if (!bytes)
                return;
            html::DocumentCache cache;
            cache.takePage(std::move(*bytes), html::SpareBytes::AfterLoad); // the cache holds the page now
            progress.step(0, 1);
            lineEnds = findLineEnds(cache.text(), progress);
            analysis.emplace(analyse(cache, path, progress));
            progress.report(1, 1);
        });
    } catch (const std::bad_alloc&) {
        // The page shown stays as it was.
        m_frontend.platform.tell(messages::kOutOfMemory);
        return -1;
    }
    if (!done)
        return -1;

    if (quickLoad == QuickLoad::Add) {
        m_state.quickLoad.addPath(path);
        m_state.quickLoad.showInMenu(m_state.quickLoadMenu);
    }
    if (!analysis) {
        // The page still shown stays the loaded one.
        m_frontend.platform.tell(messages::kReadError);
        return -1;
    }
    const std::int64_t length = analysis->page().cache.length();
    // The window shows the page in its encoding: known before the editor gets it.
    text::Detection encoding = analysis->encoding();
    if (siteFindings)
        m_state.audit.setSiteFindings(*siteFindings);
    else if (path != m_state.shown.fileName())
        m_state.audit.setSiteFindings({});
    if (length > 0) {
        takeScan(std::move(*analysis));
    } else {
        // An empty page is not scanned: the results stay.
        m_state.shown.analysis().cache.setPage(std::string_view(), html::SpareBytes::AfterLoad);
        m_state.shown.forgetScan();
    }
    // Choices made in the preset lists belonged to the previous page.
    ++m_state.dropDownsGeneration;
    m_state.shown.setFileName(path);
    m_state.status.encoding = std::move(encoding);
    m_frontend.editor.setPageText(m_state.shown.analysis().cache.text());
    m_state.status.lineEnds = lineEnds;
    m_state.status.edited = false;
    m_state.status.lastSave.clear(); // it spoke of the page shown before
    m_lastRebuild.reset();
    return length;
}

void PageCommands::rescanPage()
{
    base::BusyPointer busy(m_frontend.platform);
    const std::optional<std::string> edited = editedText();
    const keywords::PageAnalysis& shown = m_state.shown.analysis();
    const std::string fileName = m_state.shown.fileName();
    std::optional<pipeline::Analysis> analysis;
    const bool done = m_frontend.work.run([&](base::Progress& progress) {
        html::DocumentCache page = shown.cache;
        if (edited && *edited != shown.cache.text())
            page.setPage(*edited, html::SpareBytes::AfterEdit);
        progress.step(0, 1);
        analysis.emplace(analyse(page, fileName, progress));
        progress.report(1, 1);
    });
    if (!done)
        return;
    if (edited) {
        m_frontend.editor.markUnmodified();
        m_state.status.noteEdit(*edited != shown.cache.text());
    }
    takeScan(std::move(*analysis));
}

pipeline::Analysis PageCommands::analyse(const html::DocumentCache& page, const std::string& fileName,
                                         base::Progress& progress) const
{
    pipeline::PageSettings settings = analysisSettings(m_state, m_frontend.paths);
    // Only the report waits for the audit; the Audit tab asks for it when shown.
    // An empty page is not scanned, nor audited.
    if (m_state.flags.includeAuditInReport && page.length() > 0) {
        // A long parse is left to finish alone when the command is cancelled.
        settings.audit =
            windowAuditRequest(m_frontend.work.pool(), page, fileName, m_state.flags, m_state.audit.focusKeyphrase());
    }
    if ((m_state.readabilityEveryScan || m_state.flags.includeReadabilityInReport) && page.length() > 0)
        settings.readability = windowReadabilitySettings(m_state);
    return pipeline::analysePage(page, fileName, settings, progress);
}

void PageCommands::auditPendingPage()
{
    // Asked for once: a cancelled audit is not started again by itself.
    if (m_state.audit.takePending())
        setFocusKeyphrase(m_state.audit.focusKeyphrase());
}

void PageCommands::setFocusKeyphrase(const std::string& phrase)
{
    m_state.audit.setFocusKeyphrase(phrase);
    if (!m_state.shown.scanned())
        return;
    // A large page takes seconds to audit: on the work runner, with the busy pointer.
    base::BusyPointer busy(m_frontend.platform);
    audit::AuditResult audited;
    const html::DocumentCache& page = m_state.shown.analysis().cache;
    const pipeline::AuditRequest request =
        windowAuditRequest(m_frontend.work.pool(), page, m_state.shown.fileName(), m_state.flags, phrase);
    const bool done = m_frontend.work.run([&](base::Progress& progress) {
        audited = pipeline::auditPage(page, m_state.shown.fileName(), m_state.status.pageEncoding(), request, progress);
        progress.step(1, 1);
    });
    if (!done) {
        m_state.audit.noteCancelled();
        return;
    }
    m_state.audit.takeAskedAudit(std::move(audited));
}

void PageCommands::showFinding(std::size_t index)
{
    const std::vector<audit::Finding>& findings = m_state.audit.result().findings;
    if (index >= findings.size())
        return;
    m_frontend.editor.select(static_cast<std::int64_t>(findings[index].offset), 1);
}

void PageCommands::takeScan(pipeline::Analysis analysis)
{
    pipeline::Analysis::Parts parts = std::move(analysis).take();
    m_state.audit.takeScanAudit(std::move(parts.audit), m_state.flags.includeAuditInReport);
    m_state.readability = std::move(parts.readability);
    ++m_state.readabilityGeneration;
    // A language's list serves the page of that language only: the filter
    // words in use stay the user's for the next page, their box written from
    // the words as a scan writes it.
    if (parts.page->outputs.filterLanguage.empty())
        m_state.filters = std::move(parts.filters);
    else
        m_state.filters.writeWordsToBox();
    m_state.shown.takeAnalysis(std::move(parts.page));
    m_state.additionalKeywords = std::move(parts.userKeywords);
    m_state.setMetaFieldsFromScan(parts.encoding.encoding);
    m_state.rememberScanSettings();
}

// Nullopt says that the cache is current; an empty string says that the user has emptied the
// editor. Callers rely on the difference.
std::optional<std::string> PageCommands::editedText() const
{
    if (!m_frontend.editor.isModified())
        return std::nullopt;
    return m_frontend.editor.pageText();
}

void PageCommands::newPage()
{
    if (!maySetPageAside())
        return;
    keywords::PageAnalysis& page = m_state.shown.analysis();
    m_state.shown.setFileName("");
    m_state.status.encoding = text::Detection{};
    page.cache.clearPage();
    m_state.shown.forgetScan();
    m_frontend.editor.setPageText("");
    page.decoder.strippedBody.clear();
    ++m_state.dropDownsGeneration;
    page.outputs.bodyText.clear();
    page.outputs.wordCounts.clear();
    page.outputs.keywordMatches.clear();
    page.outputs.keywordDensity.clear();
    page.decoder.pageTitle.clear();
    page.outputs.report.clear();
    m_state.audit.setSiteFindings({});
    m_state.audit.replace({});
    m_state.readability.reset();
    ++m_state.readabilityGeneration;
    page.metaTags.clearValues();
    page.keywords.records.clear();
    m_state.status = PageStatus{};
    m_state.setMetaFieldsFromScan(m_state.status.pageEncoding());
    m_lastRebuild.reset();
}

// --- rebuilding and saving --------------------------------------------------------

void PageCommands::rebuildPage() { rebuild({RebuildGoal::Kind::Editor, ""}); }

void PageCommands::savePage()
{
    if (refusedAsFetched())
        return;
    if (!m_state.shown.fileName().empty())
        writeRebuiltPage(m_state.shown.fileName());
}

void PageCommands::savePageAs()
{
    if (refusedAsFetched())
        return;
    // Text typed into an empty page is a page too: it is not lost for want of a load.
    const std::optional<std::string> edited = editedText();
    if (m_state.shown.analysis().cache.length() == 0 && (!edited || edited->empty()))
        return;
    const base::FileDialogRequest request = pageDialog(base::FileDialogRequest::Kind::Save, m_state);
    const base::FileDialogResult result = base::finishDialog(request, m_frontend.platform.chooseSaveFile(request));
    m_state.flags.pageExtensionIndex = fileTypeIndexAfter(result, m_state.flags);
    if (!result.path.empty())
        writeRebuiltPage(result.path);
}

PageCommands::RebuildResult PageCommands::writeRebuiltPage(const std::string& target)
{
    return rebuild({RebuildGoal::Kind::File, target}).result;
}

void PageCommands::reviewChanges()
{
    if (m_state.shown.analysis().cache.length() == 0)
        return;
    const std::string before(m_frontend.editor.isModified() ? m_frontend.editor.pageText()
                                                            : std::string(m_state.shown.analysis().cache.text()));
    std::optional<std::string> after = rebuiltPage();
    if (!after)
        return;
    // The rebuild made the shown page's spans fresh: a changed choice redrafts from them.
    base::ChangesReview review(before, std::move(*after), m_state.shown.fileName(), /*askToSave=*/false);
    offerRebuildChoices(review, m_state.shown.analysis());
    m_frontend.platform.reviewChanges(review);
}

void PageCommands::offerRebuildChoices(base::ChangesReview& review, keywords::PageAnalysis& head)
{
    review.offerChoices({&base::OptionFlags::changeOnlyEditedTags, &base::OptionFlags::writeTagsInPageCase},
                        m_state.flags,
                        [this, &head](bool base::OptionFlags::*flag, bool on) -> std::optional<std::string> {
                            const bool was = m_state.flags.*flag;
                            m_state.flags.*flag = on;
                            std::string page;
                            const RebuildInputs inputs = rebuildInputs();
                            if (m_frontend.work.run([&](base::Progress& progress) {
                                    page = composePage(head, inputs);
                                    progress.report(1, 1);
                                }))
                                return page;
                            m_state.flags.*flag = was;
                            return std::nullopt;
                        });
}

std::string PageCommands::composePage(keywords::PageAnalysis& head, const RebuildInputs& inputs) const
{
    std::int64_t blockEnd = 0;
    std::string page = html::rebuildPage(head.cache, head.metaTags, inputs.fields, &blockEnd);
    if (m_state.fields.head().edited())
        page =
            m_state.fields.head().applyEdits(page, m_state.status.pageEncoding(), static_cast<std::size_t>(blockEnd));
    return page;
}

std::optional<std::string> PageCommands::rebuiltPage()
{
    Rebuilt rebuilt = rebuild({RebuildGoal::Kind::Caller, ""});
    if (rebuilt.result != RebuildResult::Written)
        return std::nullopt;
    return std::move(rebuilt.page);
}

PageCommands::Rebuilt PageCommands::rebuild(const RebuildGoal& goal)
{
    // The head block is written in ASCII-based bytes; mixing them into UTF-16
    // would leave a page in two encodings at once.
    if (m_state.status.pageEncoding().isUtf16()) {
        m_frontend.platform.tell(messages::kUtf16RebuildRefused);
        return {RebuildResult::Declined, {}};
    }
    try {
        return rebuildWithinMemory(goal);
    } catch (const std::bad_alloc&) {
        m_frontend.platform.tell(messages::kOutOfMemory);
        return {RebuildResult::WriteFailed, {}};
    }
}

// The rebuild reads the page as it is now (the edited text when the editor was
// changed), refreshes every span from it, checks the outline and writes the
// fields in. The page's head as refreshed becomes the shown one even when the
// user declines the outline warning or the write fails.
PageCommands::Rebuilt PageCommands::rebuildWithinMemory(const RebuildGoal& goal)
{
    base::BusyPointer busy(m_frontend.platform);
    std::optional<RebuildDraft> draft = refreshedDraft();
    if (!draft)
        return {RebuildResult::Cancelled, {}};
    if (draft->head->cache.length() == 0) {
        takeDraft(*draft);
        return {RebuildResult::NothingToDo, {}};
    }
    const bool toFile = goal.kind != RebuildGoal::Kind::Editor;
    if (!draft->problem.empty() &&
        !m_frontend.platform.confirm(html::structureQuestion(draft->problem, toFile), messages::kWarningTitle)) {
        takeDraft(*draft);
        return {RebuildResult::Declined, {}};
    }

    const RebuildInputs inputs = rebuildInputs();
    // "Rebuild Page" itself always rebuilds; a save or a review of a page just rebuilt takes it as shown.
    const bool asShown = toFile && shownIsLastRebuild(*draft, inputs);
    const SavePlan plan = savePlan(goal);
    const text::Encoding& pageEncoding = m_state.status.pageEncoding();
    if (!asShown && m_state.fields.head().edited()) {
        const std::string kept = m_state.fields.head().editsProblem(draft->head->cache.text(), pageEncoding);
        if (!kept.empty())
            m_frontend.platform.tell(messages::charsetDeclarationKept(kept));
    }
    std::string page;
    std::optional<std::string> oldBytes;
    bool written = false;
    const bool built = m_frontend.work.run([&](base::Progress& progress) {
        page = asShown ? draft->head->cache.text() : composePage(*draft->head, inputs);
        if (plan.review || plan.backup)
            oldBytes = base::readWholeFile(goal.path);
        progress.step(0, 1);
        // Nothing may cancel once the file is written.
        if (plan.writeAtOnce)
            written = m_frontend.writer.write(goal.path, page);
        progress.report(1, 1);
    });
    if (!built)
        return {RebuildResult::Cancelled, {}};
    if (!saveAfterReview(goal.path, *draft->head, page, plan, oldBytes, written)) {
        takeDraft(*draft);
        return {RebuildResult::Cancelled, {}};
    }
    takeDraft(*draft);
    if (goal.kind == RebuildGoal::Kind::Caller)
        return {RebuildResult::Written, std::move(page)};
    if (goal.kind == RebuildGoal::Kind::File && !written) {
        m_frontend.platform.tell(messages::kWriteError);
        m_state.status.lastSave = messages::couldNotSave(goal.path);
        return {RebuildResult::WriteFailed, {}};
    }
    showRebuiltPage(goal, page);
    // A choice changed in the review is part of what the page was made from.
    m_lastRebuild = LastRebuild{std::move(page), rebuildInputs()};
    return {RebuildResult::Written, {}};
}

bool PageCommands::RebuildInputs::operator==(const RebuildInputs& other) const
{
    return fields.text == other.fields.text && fields.swapContentAndNameOrder == other.fields.swapContentAndNameOrder &&
           fields.includeMetaTitle == other.fields.includeMetaTitle &&
           fields.changeOnlyEditedTags == other.fields.changeOnlyEditedTags &&
           fields.writeInPageCase == other.fields.writeInPageCase && headText == other.headText &&
           headMarked == other.headMarked;
}

PageCommands::RebuildInputs PageCommands::rebuildInputs() const
{
    RebuildInputs inputs;
    inputs.fields.text = m_state.fields.classic().text;
    inputs.fields.swapContentAndNameOrder = m_state.flags.swapContentAndNameOrder;
    inputs.fields.includeMetaTitle = m_state.checks.includeMetaTitle;
    inputs.fields.changeOnlyEditedTags = m_state.flags.changeOnlyEditedTags;
    inputs.fields.writeInPageCase = m_state.flags.writeTagsInPageCase;
    inputs.headText = m_state.fields.head().text;
    inputs.headMarked = m_state.fields.head().marked;
    return inputs;
}

bool PageCommands::shownIsLastRebuild(const RebuildDraft& draft, const RebuildInputs& inputs) const
{
    return m_lastRebuild && draft.head->cache.text() == m_lastRebuild->page && inputs == m_lastRebuild->inputs;
}

std::optional<PageCommands::RebuildDraft> PageCommands::refreshedDraft()
{
    RebuildDraft draft{keywords::PageAnalysis::copyHead(m_state.shown.analysis(), m_state.flags), editedText(), {}};
    keywords::PageAnalysis& head = *draft.head;
    const bool checked = m_frontend.work.run([&](base::Progress& progress) {
        if (draft.edited && *draft.edited != head.cache.text())
            head.cache.setPage(*draft.edited, html::SpareBytes::AfterEdit);
        progress.step(0, 1);
        if (head.cache.length() == 0)
            return;
        // Spans must describe the page as it is now: a tag removed since the last
        // decode must not leave a stale span behind.
        head.metaTags.clearPositions();
        head.decoder.rescanPage(progress);
        draft.problem = html::checkStructure(head.cache);
        progress.report(1, 1);
    });
    if (!checked)
        return std::nullopt;
    return draft;
}

void PageCommands::takeDraft(RebuildDraft& draft)
{
    if (draft.edited) {
        m_frontend.editor.markUnmodified();
        m_state.status.noteEdit(*draft.edited != m_state.shown.analysis().cache.text());
    }
    m_state.shown.analysis().takeHead(std::move(*draft.head));
}

PageCommands::SavePlan PageCommands::savePlan(const RebuildGoal& goal) const
{
    SavePlan plan;
    if (goal.kind != RebuildGoal::Kind::File)
        return plan;
    // A save over a file may first show its changes or keep the old file: the
    // old bytes are read along with the rebuild, the write waits for the answer.
    const bool overFile = base::isRegularFile(goal.path);
    plan.review = overFile && m_state.flags.showChangesBeforeSaving && m_frontend.platform.canReviewChanges();
    plan.backup = overFile && m_state.flags.keepBackupWhenSaving;
    plan.writeAtOnce = !plan.review && !plan.backup;
    return plan;
}

bool PageCommands::saveAfterReview(const std::string& path, keywords::PageAnalysis& head, std::string& page,
                                   const SavePlan& plan, const std::optional<std::string>& oldBytes, bool& written)
{
    if (plan.review && oldBytes) {
        base::ChangesReview review(*oldBytes, page, path, /*askToSave=*/true);
        offerRebuildChoices(review, head);
        if (!m_frontend.platform.reviewChanges(review))
            return false;
        page = review.newPage();
    }
    if (plan.review || plan.backup) {
        const bool backedUp =
            !plan.backup || (oldBytes && m_frontend.writer.write(path + std::string(kBackupSuffix), *oldBytes));
        m_frontend.work.run([&](base::Progress&) { written = backedUp && m_frontend.writer.write(path, page); });
    }
    return true;
}

void PageCommands::showRebuiltPage(const RebuildGoal& goal, const std::string& page)
{
    m_state.shown.analysis().cache.setPage(page, html::SpareBytes::AfterLoad);
    m_state.fields.head().pageRewritten(page, m_state.status.pageEncoding());
    m_frontend.editor.setPageText(page);
    if (goal.kind == RebuildGoal::Kind::File) {
        m_state.status.lastSave =
            "Saved " + groupedNumber(static_cast<std::int64_t>(page.size())) + " bytes to " + goal.path;
        m_state.status.edited = false;
    } else {
        m_state.status.noteEdit();
    }
}

// --- page editor search ----------------------------------------------------------

void PageCommands::findInPage(const std::string& searchText) { find(0, searchText); }

// Starts at the position stored by the previous search, where findInPage starts at 0.
void PageCommands::findNextInPage(const std::string& searchText) { find(m_state.search.nextPosition, searchText); }

// The search reads the page as it is now: the edited text becomes the page first.
void PageCommands::find(std::int64_t from, const std::string& searchText)
{
    if (const std::optional<std::string> edited = editedText()) {
        m_frontend.editor.markUnmodified();
        if (*edited != m_state.shown.analysis().cache.text()) {
            m_state.shown.analysis().cache.setPage(*edited, html::SpareBytes::AfterEdit);
            m_state.status.noteEdit();
        }
    }
    m_state.search.nextPosition = m_state.search.findAndSelect(
        from, searchText, m_state.checks.searchMatchCase, m_state.shown.analysis().cache.text(), m_frontend.editor);
}

} // namespace keyloom::shell

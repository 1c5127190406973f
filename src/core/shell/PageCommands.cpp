#include "shell/PageCommands.h"

#include "headtags/HeadTagWriter.h"
#include "html/PageRebuild.h"
#include "html/StructureCheck.h"
#include "shell/LanguageDictionary.h"
#include "shell/Messages.h"
#include "shell/PageAuditor.h"
#include "shell/PageFileDialog.h"

#include "base/LineDiff.h"

#include <new>

namespace keyloom::shell {

namespace {

constexpr std::string_view kBackupSuffix = ".bak";

base::FileDialogRequest pageDialog(base::FileDialogRequest::Kind kind, const ApplicationState& state)
{
    base::FileDialogRequest request = pageFileRequest(kind, state.currentFileName, state.flags);
    request.fileMustExist = kind == base::FileDialogRequest::Kind::Open;
    request.overwritePrompt = kind == base::FileDialogRequest::Kind::Save;
    return request;
}

} // namespace

// --- loading and scanning -----------------------------------------------------

bool PageCommands::maySetPageAside()
{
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
    if (m_state.currentFileName.empty())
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
    if (slot < 0 || slot >= m_state.quickLoad.entryCount || !maySetPageAside())
        return;
    m_state.flags.pageEncoding.clear();
    loadAndScanPage(m_state.quickLoad.entries[static_cast<std::size_t>(slot)], QuickLoad::Keep);
}

void PageCommands::loadListedPage(const std::string& path)
{
    if (!maySetPageAside())
        return;
    m_state.flags.pageEncoding.clear();
    loadAndScanPage(path, QuickLoad::Add);
}

void PageCommands::reopenWithEncoding(const std::string& encodingName)
{
    if (m_state.currentFileName.empty())
        return;
    if (!text::Encoding::byName(encodingName)) {
        m_frontend.platform.tell("Keyloom does not know the character set \"" + encodingName + "\".");
        return;
    }
    const bool edited = m_state.status.edited || m_frontend.editor.isModified();
    if (edited && !m_frontend.platform.confirm(
                      "Reopening the page in another character set loses the changes not yet saved. Reopen it?",
                      base::kProgramName))
        return;
    const std::string previous = m_state.flags.pageEncoding;
    m_state.flags.pageEncoding = encodingName;
    if (loadAndScanPage(m_state.currentFileName, QuickLoad::Keep) < 0)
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
                                       std::optional<base::LoadedBytes> bytes)
{
    base::BusyPointer busy(m_frontend.platform);
    // Found once: the status, the head tags and the window read it.
    text::Detection detected;
    auto page = std::make_unique<keywords::PageAnalysis>(m_state.flags);
    words::FilterDictionary filters = m_state.filters;
    std::string additionalKeywords = m_state.additionalKeywords;
    LineEnds lineEnds = LineEnds::None;
    audit::AuditResult audited;
    bool done = false;
    try {
        done = m_frontend.work.run([&](base::Progress& progress) {
            if (!bytes)
                bytes = base::readPageFile(path, m_state.pageReading, progress);
            if (!bytes)
                return;
            page->cache.takePage(std::move(*bytes), html::SpareBytes::AfterLoad); // the cache holds the page now
            progress.step(0, 1);
            lineEnds = findLineEnds(page->cache.text(), progress);
            if (page->cache.length() > 0)
                audited = scan(*page, filters, additionalKeywords, path, progress);
            detected = text::detectEncoding(page->cache.text());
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
    if (!bytes) {
        // The page still shown stays the loaded one.
        m_frontend.platform.tell(messages::kReadError);
        return -1;
    }
    const std::int64_t length = page->cache.length();
    if (length > 0) {
        takeScan(std::move(page), std::move(filters), std::move(additionalKeywords), std::move(audited),
                 detected.encoding);
    } else {
        // An empty page is not scanned: the results stay.
        m_state.page->cache.setPage(std::string_view(), html::SpareBytes::AfterLoad);
        m_state.scannedWith.reset();
    }
    // Choices made in the preset lists belonged to the previous page.
    ++m_state.dropDownsGeneration;
    m_state.currentFileName = path;
    m_state.setTitle(path);
    // The window shows the page in its encoding: known before the editor gets it.
    m_state.status.encoding = text::pageEncoding(std::move(detected), m_state.flags.pageEncoding);
    m_frontend.editor.setPageText(m_state.page->cache.text());
    m_state.status.lineEnds = lineEnds;
    m_state.status.edited = false;
    return length;
}

void PageCommands::rescanPage()
{
    base::BusyPointer busy(m_frontend.platform);
    const std::optional<std::string> edited = editedText();
    const keywords::PageAnalysis& shown = *m_state.page;
    auto page = std::make_unique<keywords::PageAnalysis>(m_state.flags);
    words::FilterDictionary filters = m_state.filters;
    std::string additionalKeywords = m_state.additionalKeywords;
    const std::string fileName = m_state.currentFileName;
    audit::AuditResult audited;
    const bool done = m_frontend.work.run([&](base::Progress& progress) {
        if (edited && *edited != shown.cache.text())
            page->cache.setPage(*edited, html::SpareBytes::AfterEdit);
        else
            page->cache = shown.cache;
        progress.step(0, 1);
        audited = scan(*page, filters, additionalKeywords, fileName, progress);
        progress.report(1, 1);
    });
    if (!done)
        return;
    if (edited) {
        m_frontend.editor.markUnmodified();
        m_state.status.edited = m_state.status.edited || *edited != shown.cache.text();
    }
    takeScan(std::move(page), std::move(filters), std::move(additionalKeywords), std::move(audited));
}

audit::AuditResult PageCommands::scan(keywords::PageAnalysis& page, words::FilterDictionary& filters,
                                      std::string& additionalKeywords, const std::string& fileName,
                                      base::Progress& progress) const
{
    const std::string language = useLanguageDictionary(page, m_frontend.paths, filters);
    keywords::ScanContext context{page,     filters, additionalKeywords, fileName, m_state.minMatchesText, nullptr,
                                  progress, language};
    keywords::scanPage(context);
    // Only the report waits for the audit; the Audit tab asks for it when shown.
    if (m_state.flags.includeAuditInReport != 1)
        return {};
    audit::AuditResult audited =
        auditCachedPage(m_frontend.work.pool(), page.cache, fileName, m_state.flags, m_state.focusKeyphrase, progress);
    progress.step(1, 1);
    if (m_state.flags.includeAuditInReport == 1) {
        std::string report = page.outputs.report.text();
        appendAuditToReport(report, audited, m_state.flags);
        page.outputs.report = std::move(report);
    }
    return audited;
}

void PageCommands::auditPendingPage()
{
    if (!m_state.auditPending)
        return;
    // Asked for once: a cancelled audit is not started again by itself.
    m_state.auditPending = false;
    setFocusKeyphrase(m_state.focusKeyphrase);
}

void PageCommands::setFocusKeyphrase(const std::string& phrase)
{
    m_state.focusKeyphrase = phrase;
    if (!m_state.scannedWith)
        return;
    // A large page takes seconds to audit: on the work runner, with the busy pointer.
    base::BusyPointer busy(m_frontend.platform);
    audit::AuditResult audited;
    const html::DocumentCache& page = m_state.page->cache;
    const bool done = m_frontend.work.run([&](base::Progress& progress) {
        audited =
            auditCachedPage(m_frontend.work.pool(), page, m_state.currentFileName, m_state.flags, phrase, progress);
        progress.step(1, 1);
    });
    if (!done)
        return;
    m_state.audit = std::move(audited);
    ++m_state.auditGeneration;
    m_state.auditPending = false;
}

void PageCommands::showFinding(std::size_t index)
{
    if (index >= m_state.audit.findings.size())
        return;
    m_frontend.editor.select(static_cast<std::int64_t>(m_state.audit.findings[index].offset), 1);
}

void PageCommands::takeScan(std::unique_ptr<keywords::PageAnalysis> page, words::FilterDictionary filters,
                            std::string additionalKeywords, audit::AuditResult audited,
                            const std::optional<text::Encoding>& pageOwnEncoding)
{
    m_state.audit = std::move(audited);
    ++m_state.auditGeneration;
    m_state.auditPending = m_state.auditEveryScan && m_state.flags.includeAuditInReport != 1;
    m_state.page = std::move(page);
    m_state.filters = std::move(filters);
    m_state.additionalKeywords = std::move(additionalKeywords);
    m_state.setMetaFieldsFromScan(pageOwnEncoding);
    m_state.rememberScanSettings();
}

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
    keywords::PageAnalysis& page = *m_state.page;
    m_state.currentFileName.clear();
    m_state.status.encoding = text::Detection{};
    page.cache.clearPage();
    m_state.scannedWith.reset();
    m_frontend.editor.setPageText("");
    page.decoder.strippedBody.clear();
    m_state.setTitle("");
    ++m_state.dropDownsGeneration;
    page.outputs.bodyText.clear();
    page.outputs.wordCounts.clear();
    page.outputs.keywordMatches.clear();
    page.outputs.keywordDensity.clear();
    page.decoder.pageTitle.clear();
    page.outputs.report.clear();
    m_state.audit = {};
    ++m_state.auditGeneration;
    page.metaTags.clearValues();
    page.keywords.records.clear();
    m_state.setMetaFieldsFromScan();
    m_state.status = PageStatus{};
}

// --- rebuilding and saving --------------------------------------------------------

void PageCommands::rebuildPage() { rebuild(html::RebuildTarget::InMemory, "", nullptr); }

void PageCommands::savePage()
{
    if (!m_state.currentFileName.empty())
        writeRebuiltPage(m_state.currentFileName);
}

void PageCommands::savePageAs()
{
    // Text typed into an empty page is a page too: it is not lost for want of a load.
    const std::optional<std::string> edited = editedText();
    if (m_state.page->cache.length() == 0 && (!edited || edited->empty()))
        return;
    const base::FileDialogRequest request = pageDialog(base::FileDialogRequest::Kind::Save, m_state);
    const base::FileDialogResult result = base::finishDialog(request, m_frontend.platform.chooseSaveFile(request));
    m_state.flags.pageExtensionIndex = fileTypeIndexAfter(result, m_state.flags);
    if (!result.path.empty())
        writeRebuiltPage(result.path);
}

PageCommands::RebuildResult PageCommands::writeRebuiltPage(const std::string& target)
{
    return rebuild(html::RebuildTarget::File, target, nullptr);
}

void PageCommands::reviewChanges()
{
    if (m_state.page->cache.length() == 0)
        return;
    const std::string before(m_frontend.editor.isModified() ? m_frontend.editor.pageText()
                                                            : std::string(m_state.page->cache.text()));
    const std::optional<std::string> after = rebuiltPage();
    if (after)
        m_frontend.platform.reviewChanges(base::LineDiff(before, *after), m_state.currentFileName,
                                          /*askToSave=*/false);
}

std::optional<std::string> PageCommands::rebuiltPage()
{
    std::string bytes;
    if (rebuild(html::RebuildTarget::File, "", &bytes) != RebuildResult::Written)
        return std::nullopt;
    return bytes;
}

// The rebuild reads the page as it is now (the edited text when the editor was
// changed), refreshes every span from it, checks the outline and writes the
// fields in. The page's head as refreshed becomes the shown one even when the
// user declines the outline warning or the write fails.
PageCommands::RebuildResult PageCommands::rebuild(html::RebuildTarget target, const std::string& path,
                                                  std::string* bytesOut)
{
    // The head block is written in ASCII-based bytes; mixing them into UTF-16
    // would leave a page in two encodings at once.
    if (m_state.status.encoding.encoding.isUtf16()) {
        m_frontend.platform.tell(messages::kUtf16RebuildRefused);
        return RebuildResult::Declined;
    }
    try {
        return rebuildWithinMemory(target, path, bytesOut);
    } catch (const std::bad_alloc&) {
        m_frontend.platform.tell(messages::kOutOfMemory);
        return RebuildResult::WriteFailed;
    }
}

PageCommands::RebuildResult PageCommands::rebuildWithinMemory(html::RebuildTarget target, const std::string& path,
                                                              std::string* bytesOut)
{
    base::BusyPointer busy(m_frontend.platform);
    const std::optional<std::string> edited = editedText();
    std::unique_ptr<keywords::PageAnalysis> draft = keywords::PageAnalysis::copyHead(*m_state.page, m_state.flags);
    std::string problem;
    const bool checked = m_frontend.work.run([&](base::Progress& progress) {
        if (edited && *edited != draft->cache.text())
            draft->cache.setPage(*edited, html::SpareBytes::AfterEdit);
        progress.step(0, 1);
        if (draft->cache.length() == 0)
            return;
        // Spans must describe the page as it is now: a tag removed since the last
        // decode must not leave a stale span behind.
        draft->metaTags.clearPositions();
        draft->decoder.rescanPage(progress);
        problem = html::checkStructure(draft->cache);
        progress.report(1, 1);
    });
    if (!checked)
        return RebuildResult::Cancelled;
    const auto takeHead = [&] {
        if (edited) {
            m_frontend.editor.markUnmodified();
            m_state.status.edited = m_state.status.edited || *edited != m_state.page->cache.text();
        }
        m_state.page->takeHead(std::move(*draft));
    };
    if (draft->cache.length() == 0) {
        takeHead();
        return RebuildResult::NothingToDo;
    }
    const bool toFile = target == html::RebuildTarget::File;
    if (!problem.empty() &&
        !m_frontend.platform.confirm(html::structureQuestion(problem, toFile), messages::kWarningTitle)) {
        takeHead();
        return RebuildResult::Declined;
    }

    html::RebuildFields fields;
    fields.text = m_state.fields.text;
    fields.swapContentAndNameOrder = m_state.flags.swapContentAndNameOrder == 1;
    fields.includeMetaTitle = m_state.checks.includeMetaTitle;
    std::string page;
    bool written = false;
    const bool writing = toFile && bytesOut == nullptr;
    // A save over a file may first show its changes or keep the old file: the
    // old bytes are read along with the rebuild, the write waits for the answer.
    const bool overFile = writing && base::isRegularFile(path);
    const bool review =
        overFile && m_state.flags.showChangesBeforeSaving == 1 && m_frontend.platform.canReviewChanges();
    const bool backup = overFile && m_state.flags.keepBackupWhenSaving == 1;
    std::optional<std::string> oldBytes;
    const bool built = m_frontend.work.run([&](base::Progress& progress) {
        std::int64_t blockEnd = 0;
        page = html::rebuildPage(draft->cache, draft->metaTags, fields, &blockEnd);
        if (m_state.headFields.edited())
            page = headtags::applyHeadEdits(page, static_cast<std::size_t>(blockEnd), m_state.headFields.edits());
        if (review || backup)
            oldBytes = base::readWholeFile(path);
        progress.step(0, 1);
        // Nothing may cancel once the file is written.
        if (writing && !review && !backup)
            written = m_frontend.writer.write(path, page);
        progress.report(1, 1);
    });
    if (!built)
        return RebuildResult::Cancelled;
    if (review && oldBytes &&
        !m_frontend.platform.reviewChanges(base::LineDiff(*oldBytes, page), path, /*askToSave=*/true)) {
        takeHead();
        return RebuildResult::Cancelled;
    }
    if (review || backup) {
        const bool backedUp =
            !backup || (oldBytes && m_frontend.writer.write(path + std::string(kBackupSuffix), *oldBytes));
        m_frontend.work.run([&](base::Progress&) { written = backedUp && m_frontend.writer.write(path, page); });
    }
    takeHead();
    if (bytesOut != nullptr) {
        *bytesOut = std::move(page);
        return RebuildResult::Written;
    }
    if (toFile && !written) {
        m_frontend.platform.tell(messages::kWriteError);
        m_state.status.lastSave = "Could not save to " + path;
        return RebuildResult::WriteFailed;
    }
    // What was written is what the cache and the editor now hold.
    m_state.page->cache.setPage(page, html::SpareBytes::AfterLoad);
    m_state.headFields.pageRewritten(page);
    m_frontend.editor.setPageText(page);
    if (toFile) {
        m_state.status.lastSave =
            "Saved " + groupedNumber(static_cast<std::int64_t>(page.size())) + " bytes to " + path;
        m_state.status.edited = false;
    } else {
        m_state.status.edited = true;
    }
    return RebuildResult::Written;
}

// --- page editor search ----------------------------------------------------------

void PageCommands::findInPage(const std::string& searchText) { find(0, searchText); }

void PageCommands::findNextInPage(const std::string& searchText) { find(m_state.search.nextPosition, searchText); }

// The search reads the page as it is now: the edited text becomes the page first.
void PageCommands::find(std::int64_t from, const std::string& searchText)
{
    if (const std::optional<std::string> edited = editedText()) {
        m_frontend.editor.markUnmodified();
        if (*edited != m_state.page->cache.text()) {
            m_state.page->cache.setPage(*edited, html::SpareBytes::AfterEdit);
            m_state.status.edited = true;
        }
    }
    m_state.search.nextPosition = m_state.search.findAndSelect(from, searchText, m_state.checks.searchMatchCase,
                                                               m_state.page->cache.text(), m_frontend.editor);
}

} // namespace keyloom::shell

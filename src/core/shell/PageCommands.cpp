#include "shell/PageCommands.h"

#include "html/PageRebuild.h"
#include "html/StructureCheck.h"
#include "shell/Messages.h"
#include "shell/PageFileDialog.h"

namespace keyloom::shell {

namespace {

base::FileDialogRequest pageDialog(base::FileDialogRequest::Kind kind, const ApplicationState& state)
{
    base::FileDialogRequest request = pageFileRequest(kind, state.currentFileName, state.flags);
    request.fileMustExist = kind == base::FileDialogRequest::Kind::Open;
    request.overwritePrompt = kind == base::FileDialogRequest::Kind::Save;
    return request;
}

} // namespace

// --- loading and scanning -----------------------------------------------------

void PageCommands::loadPage()
{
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
    if (slot < 0 || slot >= m_state.quickLoad.entryCount)
        return;
    m_state.flags.pageEncoding.clear();
    loadAndScanPage(m_state.quickLoad.entries[static_cast<std::size_t>(slot)], QuickLoad::Keep);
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
    base::BusyPointer busy(m_frontend.platform);
    std::optional<std::string> bytes;
    auto page = std::make_unique<keywords::PageAnalysis>(m_state.flags);
    words::FilterDictionary filters = m_state.filters;
    std::string additionalKeywords = m_state.additionalKeywords;
    LineEnds lineEnds = LineEnds::None;
    const bool done = m_frontend.work.run([&](base::Progress& progress) {
        bytes = base::readWholeFile(path, progress);
        if (!bytes)
            return;
        page->cache.setPage(*bytes, html::SpareBytes::AfterLoad);
        progress.step(0, 1);
        lineEnds = findLineEnds(*bytes, progress);
        if (!bytes->empty())
            scan(*page, filters, additionalKeywords, path, progress);
        progress.report(1, 1);
    });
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
    const auto length = static_cast<std::int64_t>(bytes->size());
    if (length > 0) {
        takeScan(std::move(page), std::move(filters), std::move(additionalKeywords));
    } else {
        // An empty page is not scanned: the results stay.
        m_state.page->cache.setPage(*bytes, html::SpareBytes::AfterLoad);
        m_state.scannedWith.reset();
    }
    // Choices made in the preset lists belonged to the previous page.
    ++m_state.dropDownsGeneration;
    m_state.currentFileName = path;
    m_state.setTitle(path);
    // The window shows the page in its encoding: known before the editor gets it.
    m_state.status.encoding = text::pageEncoding(*bytes, m_state.flags.pageEncoding);
    m_frontend.editor.setPageText(*bytes);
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
    const bool done = m_frontend.work.run([&](base::Progress& progress) {
        if (edited && *edited != shown.cache.text())
            page->cache.setPage(*edited, html::SpareBytes::AfterEdit);
        else
            page->cache = shown.cache;
        progress.step(0, 1);
        scan(*page, filters, additionalKeywords, fileName, progress);
        progress.report(1, 1);
    });
    if (!done)
        return;
    if (edited)
        m_frontend.editor.markUnmodified();
    takeScan(std::move(page), std::move(filters), std::move(additionalKeywords));
}

void PageCommands::scan(keywords::PageAnalysis& page, words::FilterDictionary& filters, std::string& additionalKeywords,
                        const std::string& fileName, base::Progress& progress) const
{
    keywords::ScanContext context{page,    filters, additionalKeywords, fileName, m_state.minMatchesText,
                                  nullptr, progress};
    keywords::scanPage(context);
}

void PageCommands::takeScan(std::unique_ptr<keywords::PageAnalysis> page, words::FilterDictionary filters,
                            std::string additionalKeywords)
{
    m_state.page = std::move(page);
    m_state.filters = std::move(filters);
    m_state.additionalKeywords = std::move(additionalKeywords);
    m_state.setMetaFieldsFromScan();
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
    if (m_state.page->cache.length() == 0)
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
        if (edited)
            m_frontend.editor.markUnmodified();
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
    const bool built = m_frontend.work.run([&](base::Progress& progress) {
        page = html::rebuildPage(draft->cache, draft->metaTags, fields);
        progress.step(0, 1);
        // Nothing may cancel once the file is written.
        if (toFile && bytesOut == nullptr)
            written = m_frontend.writer.write(path, page);
        progress.report(1, 1);
    });
    if (!built)
        return RebuildResult::Cancelled;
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
        if (*edited != m_state.page->cache.text())
            m_state.page->cache.setPage(*edited, html::SpareBytes::AfterEdit);
    }
    m_state.search.nextPosition = m_state.search.findAndSelect(from, searchText, m_state.checks.searchMatchCase,
                                                               m_state.page->cache.text(), m_frontend.editor);
}

} // namespace keyloom::shell

#include "shell/Application.h"

#include "base/ByteText.h"
#include "html/PageRebuild.h"
#include "html/StructureCheck.h"
#include "metatags/MetaTagListFile.h"
#include "metatags/Presets.h"
#include "shell/AboutText.h"
#include "shell/FileChooser.h"
#include "shell/Messages.h"
#include "shell/PageFileDialog.h"
#include "shell/Preferences.h"

namespace keyloom::shell {

// Marks the application busy for the length of one command, so that a command
// arriving while a long operation lets the window handle events is refused.
class Application::CommandGuard {
public:
    explicit CommandGuard(Application& app) : m_app(app), m_entered(!app.m_busy) { m_app.m_busy = true; }
    ~CommandGuard()
    {
        if (m_entered)
            m_app.m_busy = false;
    }
    CommandGuard(const CommandGuard&) = delete;
    CommandGuard& operator=(const CommandGuard&) = delete;
    explicit operator bool() const { return m_entered; }

private:
    Application& m_app;
    bool m_entered;
};

Application::Application(base::Platform& platform, PageEditor& editor, ProgramPaths paths)
    : m_platform(platform), m_editor(editor), m_paths(std::move(paths)),
      m_decoder(m_cache, m_metaTags, m_tags, m_chars, m_flags),
      m_filterPage(m_filters, m_flags, m_platform, m_writer, m_paths.standardDictionaryFile())
{
}

// --- start-up ---------------------------------------------------------------

void Application::Init_Programs_Defaults()
{
    SET_PROGRAM_TITLE("");
    m_additionalKeywords.clear();
    m_flags.defaultDictionaryFile.clear();
    m_metaTags.resetEntries();
    m_filters.loadStandard(m_paths.standardDictionaryFile());
    m_flags.setDefaults();
    m_flags.wordDelimiters = base::defaultWordDelimiters();
    m_chars.setDelimiters(m_flags.wordDelimiters);
    m_search.reset();

    // A missing or unreadable preferences file leaves the defaults in force.
    if (!m_paths.preferencesFile.empty())
        loadPreferences(m_paths.preferencesFile, m_flags, m_quickLoad);
    m_quickLoad.showInMenu(m_quickLoadMenu);

    const std::int16_t count = m_flags.minimumKeywordMatches;
    m_minMatchesText =
        (count >= 1 && count <= 99) ? base::minimumMatchesEntries()[static_cast<std::size_t>(count - 1)] : "";

    SET_PROGRAM_TITLE("");
    Set_Drop_Downs();
    m_filters.loadDefault(m_flags.defaultDictionaryFile, m_flags.defaultDictionaryFile);
}

void Application::SET_PROGRAM_TITLE(const std::string& fileName)
{
    m_title = fileName + "   " + kProductName + " " + kVersion;
}

std::string Application::windowTitle() const { return m_title; }

void Application::Set_Drop_Downs() { ++m_dropDownsGeneration; }

// --- loading ------------------------------------------------------------------

void Application::Do_Load_File()
{
    CommandGuard guard(*this);
    if (!guard)
        return;
    base::FileDialogRequest request = pageFileRequest(base::FileDialogRequest::Kind::Open, m_currentFileName, m_flags);
    request.fileMustExist = true;
    const base::FileDialogResult result = base::finishDialog(request, m_platform.chooseOpenFile(request));
    m_flags.pageExtensionIndex = fileTypeIndexAfter(result, m_flags);
    if (result.path.empty() || !base::fileExists(result.path))
        return;

    loadAndScan(result.path, 0);
}

std::int64_t Application::loadAndScan(const std::string& path, int skipQuickList)
{
    const std::int64_t n = Load_File_To_Cache(path, skipQuickList);
    if (n < 0)
        return n;
    // Choices made in the lists belonged to the previous page.
    Set_Drop_Downs();
    if (n > 0)
        Meta_Tag_KeyWord_Scan();
    else
        m_scannedWith.reset();
    return n;
}

void Application::Load_File_QuickLoadMenu(int slot)
{
    CommandGuard guard(*this);
    if (!guard || slot < 0 || slot >= m_quickLoad.entryCount)
        return;
    loadAndScan(m_quickLoad.entries[static_cast<std::size_t>(slot)], 1);
}

std::int64_t Application::Load_File_To_Cache(const std::string& name, int skipQuickList)
{
    if (skipQuickList == 0) {
        m_quickLoad.addPath(name);
        m_quickLoad.showInMenu(m_quickLoadMenu);
    }
    const std::int64_t n = DO_LOAD_File_TO_CACHE(name);
    if (n < 0) {
        // The page still shown stays the loaded one.
        m_platform.tell(messages::kReadError);
        return -1;
    }
    m_currentFileName = name;
    SET_PROGRAM_TITLE(m_currentFileName);
    return n;
}

std::int64_t Application::DO_LOAD_File_TO_CACHE(const std::string& name)
{
    std::optional<std::string> bytes = base::readWholeFile(name);
    if (!bytes)
        return -1;
    base::BusyPointer busy(m_platform);
    m_cache.setPage(*bytes);
    m_editor.setPageText(*bytes);
    return static_cast<std::int64_t>(bytes->size());
}

std::int64_t Application::Reload_File_From_Memory_TO_Cache()
{
    if (!m_editor.isModified())
        return m_cache.length();
    std::string text = m_editor.pageText();
    m_editor.markUnmodified();
    if (text == m_cache.text())
        return m_cache.length();
    base::BusyPointer busy(m_platform);
    m_cache.setPage(text, html::SpareBytes::AfterEdit);
    return static_cast<std::int64_t>(text.size());
}

// --- scanning -----------------------------------------------------------------

void Application::Meta_Tag_KeyWord_Scan()
{
    keywords::ScanContext context{m_cache,           m_metaTags,
                                  m_decoder,         m_words,
                                  m_filters,         m_keywords,
                                  m_report,          m_flags,
                                  m_platform,        m_additionalKeywords,
                                  m_currentFileName, m_minMatchesText,
                                  m_outputs,         [this] { setMetaFieldsFromScan(); },
                                  *m_progress};
    keywords::scanPage(context);
    if (m_cache.length() > 0)
        m_scannedWith.emplace(m_flags, m_minMatchesText, m_additionalKeywords);
    else
        m_scannedWith.reset();
}

bool Application::optionsChangedSinceScan() const
{
    return m_scannedWith && *m_scannedWith != ScanSettings(m_flags, m_minMatchesText, m_additionalKeywords);
}

void Application::setMetaFieldsFromScan()
{
    std::array<std::string, 13> values;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = m_metaTags.entries[i].value;
    m_fields.fillFromPage(values, m_keywords.keywordTexts(), m_flags.separateKeywordsWithCommaSpace == 1);
}

void Application::ReScanPage()
{
    CommandGuard guard(*this);
    if (!guard)
        return;
    Reload_File_From_Memory_TO_Cache();
    Meta_Tag_KeyWord_Scan();
}

void Application::Clear_Document()
{
    CommandGuard guard(*this);
    if (!guard)
        return;
    m_currentFileName.clear();
    m_cache.clearPage();
    m_scannedWith.reset();
    m_editor.setPageText("");
    m_decoder.strippedBody.clear();
    SET_PROGRAM_TITLE("");
    Set_Drop_Downs();
    m_outputs.bodyText.clear();
    m_outputs.wordCounts.clear();
    m_outputs.keywordMatches.clear();
    m_outputs.keywordDensity.clear();
    m_decoder.pageTitle.clear();
    m_outputs.report.clear();
    m_metaTags.clearValues();
    m_keywords.records.clear();
    setMetaFieldsFromScan();
}

// --- rebuilding and saving ------------------------------------------------------

std::optional<std::string> Application::encodedPage(html::RebuildTarget target)
{
    EncodeResult ignored = EncodeResult::NothingToDo;
    return encodedPage(target, ignored);
}

std::optional<std::string> Application::encodedPage(html::RebuildTarget target, EncodeResult& why)
{
    why = EncodeResult::NothingToDo;
    Reload_File_From_Memory_TO_Cache();
    if (m_cache.length() == 0)
        return std::nullopt;
    // Spans must describe the page as it is now: a tag removed since the last
    // decode must not leave a stale span behind.
    m_metaTags.clearPositions();
    m_decoder.rescanPage(*m_progress);
    const std::string problem = html::checkStructure(m_cache);
    if (!problem.empty() && !m_platform.confirm(html::structureQuestion(problem, target == html::RebuildTarget::File),
                                                messages::kWarningTitle)) {
        why = EncodeResult::Declined;
        return std::nullopt;
    }

    html::RebuildFields fields;
    fields.text = m_fields.text;
    fields.swapContentAndNameOrder = m_flags.swapContentAndNameOrder == 1;
    fields.includeMetaTitle = m_checks.TagsOption_USE_META_TITLE;
    return html::rebuildPage(m_cache, m_metaTags, fields);
}

Application::EncodeResult Application::HTML_ENCODE_Document(const std::string& path, html::RebuildTarget target)
{
    base::BusyPointer busy(m_platform);
    if (target == html::RebuildTarget::File && path.empty()) {
        Reload_File_From_Memory_TO_Cache();
        return EncodeResult::NothingToDo;
    }
    EncodeResult why = EncodeResult::NothingToDo;
    std::optional<std::string> page = encodedPage(target, why);
    if (!page)
        return why;
    if (target == html::RebuildTarget::File && !m_writer.write(path, *page)) {
        m_platform.tell(messages::kWriteError);
        return EncodeResult::WriteFailed;
    }
    // What was written is what the cache and the editor now hold.
    m_cache.setPage(*page);
    m_editor.setPageText(*page);
    return EncodeResult::Written;
}

void Application::Save_Page()
{
    CommandGuard guard(*this);
    if (!guard || m_currentFileName.empty())
        return;
    HTML_ENCODE_Document(m_currentFileName, html::RebuildTarget::File);
}

void Application::Do_save()
{
    CommandGuard guard(*this);
    if (!guard || m_cache.length() == 0)
        return;
    base::FileDialogRequest request = pageFileRequest(base::FileDialogRequest::Kind::Save, m_currentFileName, m_flags);
    request.overwritePrompt = true;
    const base::FileDialogResult result = base::finishDialog(request, m_platform.chooseSaveFile(request));
    m_flags.pageExtensionIndex = fileTypeIndexAfter(result, m_flags);
    if (!result.path.empty())
        HTML_ENCODE_Document(result.path, html::RebuildTarget::File);
}

void Application::Rebuild_Page()
{
    CommandGuard guard(*this);
    if (!guard)
        return;
    HTML_ENCODE_Document("", html::RebuildTarget::InMemory);
}

bool Application::ProgramEnded()
{
    if (m_paths.preferencesFile.empty())
        return true;
    if (savePreferences(m_paths.preferencesFile, m_flags, m_quickLoad, m_writer))
        return true;
    m_platform.tell(messages::kWriteError);
    return false;
}

// --- option controls --------------------------------------------------------------

void Application::checkBoxClicked(std::string_view control, bool checked)
{
    if (std::int16_t* flag = base::findFlag(m_flags, control)) {
        *flag = checked ? 1 : 0;
        return;
    }
    if (control == "TagsOption_USE_META_TITLE")
        m_checks.TagsOption_USE_META_TITLE = checked;
    else if (control == "EditHtml_SearchCaseFlag")
        m_checks.EditHtml_SearchCaseFlag = checked;
    else if (control == "MetaTagEncodePref_ReplaceKnownMetaTags_CheckBox")
        m_checks.MetaTagEncodePref_ReplaceKnownMetaTags_CheckBox = checked;
}

void Application::HtmlDecodePref_WordDecodeStopCHR_TextBox_Change(std::string text)
{
    m_flags.wordDelimiters = std::move(text);
}

void Application::HtmlDecodePref_WordDecodeStopCHR_Button_Click()
{
    m_flags.wordDelimiters = base::defaultWordDelimiters();
}

void Application::KeyWords_MinKeyWordMatches_DropDown_Change(std::string text) { m_minMatchesText = std::move(text); }

void Application::Defaults_Users_FileExtend_DropDown_Click(std::string text)
{
    const std::string choice = base::trimSpaces(text);
    if (choice == ".html") {
        m_flags.pageExtension = choice;
        m_flags.pageExtensionIndex = 1;
    } else if (choice == ".htm") {
        m_flags.pageExtension = choice;
        m_flags.pageExtensionIndex = 2;
    } else if (choice == ".txt") {
        m_flags.pageExtension = choice;
        m_flags.pageExtensionIndex = 3;
    }
}

void Application::Users_METATAGS_TextBox_Change(std::string text) { m_additionalKeywords = std::move(text); }

void Application::Users_METATAGS_Clear_Command_Click() { m_additionalKeywords.clear(); }

// --- "Edit Meta Tags" tab --------------------------------------------------------

void Application::MetaTag_TextBox_Change(int field, std::string text)
{
    if (field >= 0 && field < html::MetaTagTable::kFieldCount)
        m_fields.changeField(field, std::move(text));
}

void Application::MetaTag_Selection_CheckBox_Click(int field, bool marked)
{
    if (field >= 0 && field < html::MetaTagTable::kFieldCount)
        m_fields.marked[static_cast<std::size_t>(field)] = marked;
}

void Application::MetaTagFunctions_MArk_ALL_Checkboxes_Click() { m_fields.markAll(); }
void Application::MetaTagFunctions_UnMArk_ALL_Checkboxes_Click() { m_fields.unmarkAll(); }
void Application::MetaTagFunctions_ClearALL_Click() { m_fields.clearAll(); }
void Application::MetaTagFunctions_ClearMarked_Click() { m_fields.clearMarked(); }
void Application::MetaTagFunctions_CopyMarkedToClip_Click() { m_clip.copyMarked(m_fields); }
void Application::MetaTagFunctions_PasteClipToMarked_Click() { m_clip.pasteMarked(m_fields); }

void Application::Save_MetaTag_List()
{
    CommandGuard guard(*this);
    if (!guard)
        return;
    const base::FileDialogRequest request = metatags::metaTagListDialog(base::FileDialogRequest::Kind::Save);
    const std::string path = base::finishDialog(request, m_platform.chooseSaveFile(request)).path;
    if (!path.empty())
        writeOrReport(path, metatags::formatMetaTagList(m_fields));
}

void Application::Load_MetaTagList()
{
    CommandGuard guard(*this);
    if (!guard)
        return;
    const base::FileDialogRequest request = metatags::metaTagListDialog(base::FileDialogRequest::Kind::Open);
    const std::string path = base::finishDialog(request, m_platform.chooseOpenFile(request)).path;
    if (path.empty() || !base::fileExists(path))
        return;
    std::optional<std::string> bytes = base::readWholeFile(path);
    if (!bytes) {
        m_platform.tell(messages::kReadError);
        return;
    }
    metatags::applyMetaTagList(*bytes, m_fields);
}

void Application::presetChosen(PresetList list, const std::string& text)
{
    switch (list) {
    case PresetList::Rating:
        MetaTag_TextBox_Change(metatags::fieldIndex("rating"), text);
        break;
    case PresetList::Robots:
        MetaTag_TextBox_Change(metatags::fieldIndex("robots"), text);
        break;
    case PresetList::Distribution:
        MetaTag_TextBox_Change(metatags::fieldIndex("distribution"), text);
        break;
    case PresetList::RevisitAfter:
        MetaTag_TextBox_Change(metatags::fieldIndex("revisit-after"), metatags::revisitAfterFieldText(text));
        break;
    }
}

void Application::PageMetaTags_Expires_SetDate_Click(const std::string& day, const std::string& month,
                                                     const std::string& year)
{
    MetaTag_TextBox_Change(metatags::fieldIndex("expires"), metatags::expiryDateText(day, month, year));
}

// --- filter dictionary page ----------------------------------------------------------

void Application::WordFiltersPage_WordDictionary_Change(std::string text) { m_filters.boxText = std::move(text); }

template <class Command> void Application::runGuarded(Command command)
{
    CommandGuard guard(*this);
    if (guard)
        command();
}

void Application::EditWordFilters_ClearDictionary_Click()
{
    runGuarded([this] { m_filterPage.EditWordFilters_ClearDictionary_Click(); });
}

void Application::EditWordFilters_MergeDictionary_Click()
{
    runGuarded([this] { m_filterPage.EditWordFilters_MergeDictionary_Click(); });
}

void Application::EditWordFilters_ResortUpdateFilters_Click()
{
    runGuarded([this] { m_filterPage.EditWordFilters_ResortUpdateFilters_Click(); });
}

void Application::EditWordFilters_SAVE_Click()
{
    runGuarded([this] { m_filterPage.EditWordFilters_SAVE_Click(); });
}

void Application::Command9_Click()
{
    runGuarded([this] { m_filterPage.Command9_Click(); });
}

void Application::EditWordFilters_SAVEAS_Click()
{
    runGuarded([this] { m_filterPage.EditWordFilters_SAVEAS_Click(); });
}

void Application::EditWordFilters_LoadDictionary_Click()
{
    runGuarded([this] { m_filterPage.EditWordFilters_LoadDictionary_Click(); });
}

void Application::WordFiltersPage_SelectDefaultWordDictionary_Button_Click()
{
    runGuarded([this] { m_filterPage.WordFiltersPage_SelectDefaultWordDictionary_Button_Click(); });
}

void Application::WordFiltersPage_ResetDefaultWordDictionary_Button_Click()
{
    runGuarded([this] { m_filterPage.WordFiltersPage_ResetDefaultWordDictionary_Button_Click(); });
}

bool Application::loadDictionary(const std::string& file) { return m_filterPage.loadDictionary(file); }

// --- dialogs and writes ---------------------------------------------------------------

bool Application::writeOrReport(const std::string& path, std::string_view bytes)
{
    if (m_writer.write(path, bytes))
        return true;
    m_platform.tell(messages::kWriteError);
    return false;
}

// --- body view, report, search, help ----------------------------------------------------

void Application::ViewBody_SaveAs_Click()
{
    CommandGuard guard(*this);
    if (!guard)
        return;
    const std::string path = chooseFileToSave(m_platform, "", kTextFileFilter, 1, ".txt");
    if (!path.empty())
        writeOrReport(path, m_outputs.bodyText);
}

void Application::PageReport_SAVEAS_Click()
{
    CommandGuard guard(*this);
    if (!guard || m_outputs.report.empty())
        return;
    const std::string path = chooseFileToSave(m_platform, "", kTextFileFilter, 1, ".txt");
    if (!path.empty())
        writeOrReport(path, m_outputs.report);
}

void Application::Html_Document_Editor_Find_Click(const std::string& searchText)
{
    CommandGuard guard(*this);
    if (!guard)
        return;
    Reload_File_From_Memory_TO_Cache();
    m_search.nextPosition =
        m_search.findAndSelect(0, searchText, m_checks.EditHtml_SearchCaseFlag, m_cache.text(), m_editor);
}

void Application::Html_Document_Editor_DOFindNext_Click(const std::string& searchText)
{
    CommandGuard guard(*this);
    if (!guard)
        return;
    Reload_File_From_Memory_TO_Cache();
    m_search.nextPosition = m_search.findAndSelect(m_search.nextPosition, searchText, m_checks.EditHtml_SearchCaseFlag,
                                                   m_cache.text(), m_editor);
}

void Application::mnu_Help_Show_Docs_Click()
{
    const std::string guide = m_paths.documentationFile();
    if (base::fileExists(guide))
        m_platform.openDocument(guide);
    else
        m_platform.tell(messages::guideMissing(guide));
}

void Application::openUpdatesPage() { m_platform.openDocument(kWebAddress); }

} // namespace keyloom::shell

#pragma once

#include "base/FileIO.h"
#include "base/OptionFlags.h"
#include "base/Platform.h"
#include "html/Decoder.h"
#include "html/DocumentCache.h"
#include "html/MetaTagTable.h"
#include "html/PageRebuild.h"
#include "html/TagList.h"
#include "keywords/KeywordScan.h"
#include "keywords/KeywordTable.h"
#include "keywords/PageReport.h"
#include "metatags/MetaFields.h"
#include "metatags/TagClipboard.h"
#include "shell/EditorSearch.h"
#include "shell/FilterPage.h"
#include "shell/PageEditor.h"
#include "shell/ProgramPaths.h"
#include "shell/QuickLoadList.h"
#include "shell/ScanSettings.h"
#include "words/CharTables.h"
#include "words/FilterDictionary.h"
#include "words/WordTable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace keyloom::shell {

enum class PresetList { Rating, Robots, Distribution, RevisitAfter };

// Check boxes that keep no option flag: their state is read where it is used.
struct WindowChecks {
    bool TagsOption_USE_META_TITLE = false;
    bool EditHtml_SearchCaseFlag = false;
    bool MetaTagEncodePref_ReplaceKnownMetaTags_CheckBox = false; // shown and kept, read by nothing
};

// The application object: owns every subsystem's state and runs every command
// of the main window. The window only forwards events here and shows the state.
class Application {
public:
    Application(base::Platform& platform, PageEditor& editor, ProgramPaths paths);

    // Start-up: defaults, preferences, lists and dictionaries (the window's own
    // steps, centring and selecting the first tab, are the window's).
    void Init_Programs_Defaults();

    // --- page commands ---------------------------------------------------
    void Do_Load_File();                    // "Load Page" button, menu, picture button
    void Load_File_QuickLoadMenu(int slot); // quick-load entry slot + 1
    void ReScanPage();                      // "Rescan"
    void Clear_Document();                  // "&New"
    void Save_Page();                       // "&Save Page": over the loaded file
    void Do_save();                         // "&Save Page As"
    void Rebuild_Page();                    // "Rebuild Page"
    // Writes the preferences; false (after a message) when that failed.
    bool ProgramEnded();

    // --- the operations behind them (also used by the command-line tool) ---
    // Loads a page and scans it when it has at least one byte: the page's
    // length, or -1 when it could not be read (after the message).
    std::int64_t loadAndScan(const std::string& path, int skipQuickList);
    std::int64_t Load_File_To_Cache(const std::string& name, int skipQuickList);
    // The file's length, or -1 when it could not be read (nothing changed then).
    std::int64_t DO_LOAD_File_TO_CACHE(const std::string& name);
    std::int64_t Reload_File_From_Memory_TO_Cache();
    void Meta_Tag_KeyWord_Scan();

    enum class EncodeResult { Written, NothingToDo, Declined, WriteFailed };
    // RebuildTarget::File writes the rebuilt page to `path` and loads it back
    // (nothing to do for an empty path); InMemory rebuilds in place and ignores
    // the path ("Rebuild Page").
    EncodeResult HTML_ENCODE_Document(const std::string& path, html::RebuildTarget target);
    // The rebuilt page's bytes without writing them: nullopt when there is no
    // page or the user declined the structure warning.
    std::optional<std::string> encodedPage(html::RebuildTarget target);

    // --- option controls ------------------------------------------------
    void checkBoxClicked(std::string_view control, bool checked); // every flag's click handler
    void HtmlDecodePref_WordDecodeStopCHR_TextBox_Change(std::string text);
    void HtmlDecodePref_WordDecodeStopCHR_Button_Click();
    void KeyWords_MinKeyWordMatches_DropDown_Change(std::string text);
    void Defaults_Users_FileExtend_DropDown_Click(std::string text);
    void Users_METATAGS_TextBox_Change(std::string text);
    void Users_METATAGS_Clear_Command_Click();
    WindowChecks& checks() { return m_checks; }
    const WindowChecks& checks() const { return m_checks; }

    // --- "Edit Meta Tags" tab ---------------------------------------------
    void MetaTag_TextBox_Change(int field, std::string text);
    void MetaTag_Selection_CheckBox_Click(int field, bool marked);
    void MetaTagFunctions_MArk_ALL_Checkboxes_Click();
    void MetaTagFunctions_UnMArk_ALL_Checkboxes_Click();
    void MetaTagFunctions_ClearALL_Click();
    void MetaTagFunctions_ClearMarked_Click();
    void Save_MetaTag_List();
    void Load_MetaTagList();
    void MetaTagFunctions_CopyMarkedToClip_Click();
    void MetaTagFunctions_PasteClipToMarked_Click();
    void presetChosen(PresetList list, const std::string& text);
    void PageMetaTags_Expires_SetDate_Click(const std::string& day, const std::string& month, const std::string& year);

    // --- filter dictionary page -------------------------------------------
    void WordFiltersPage_WordDictionary_Change(std::string text);
    void EditWordFilters_ClearDictionary_Click();
    void EditWordFilters_MergeDictionary_Click();
    void EditWordFilters_ResortUpdateFilters_Click();
    void EditWordFilters_SAVE_Click();
    void Command9_Click();
    void EditWordFilters_SAVEAS_Click();
    void EditWordFilters_LoadDictionary_Click();
    void WordFiltersPage_SelectDefaultWordDictionary_Button_Click();
    void WordFiltersPage_ResetDefaultWordDictionary_Button_Click();
    // Loads a dictionary file in place of the words in use, then resorts
    // (the command-line tool's --dictionary).
    bool loadDictionary(const std::string& file);

    // --- body view, report, page editor search, help ------------------------
    void ViewBody_SaveAs_Click();
    void PageReport_SAVEAS_Click();
    void Html_Document_Editor_Find_Click(const std::string& searchText);
    void Html_Document_Editor_DOFindNext_Click(const std::string& searchText);
    void mnu_Help_Show_Docs_Click();
    void openUpdatesPage();

    // --- state shown by the window ----------------------------------------
    std::string windowTitle() const;
    const std::string& Current_File_Name() const { return m_currentFileName; }
    const keywords::ScanOutputs& outputs() const { return m_outputs; }
    const metatags::MetaFields& fields() const { return m_fields; }
    const QuickLoadList::MenuState& quickLoadMenu() const { return m_quickLoadMenu; }
    const base::OptionFlags& flags() const { return m_flags; }
    base::OptionFlags& flags() { return m_flags; }
    const std::string& minMatchesDropDownText() const { return m_minMatchesText; }
    const std::string& Additional_Keywords_Text() const { return m_additionalKeywords; }
    const std::string& filterBoxText() const { return m_filters.boxText; }
    const std::string& currentDictionaryName() const { return m_filterPage.currentDictionaryName(); }
    const std::string& defaultDictionaryName() const { return m_flags.defaultDictionaryFile; }
    // Increases whenever the preset drop-downs are refilled (they show "Select" again).
    std::uint64_t dropDownsGeneration() const { return m_dropDownsGeneration; }
    // True when an option the scan reads changed since the shown page was scanned.
    bool optionsChangedSinceScan() const;
    const ProgramPaths& paths() const { return m_paths; }
    const html::DocumentCache& cache() const { return m_cache; }
    const html::MetaTagTable& metaTags() const { return m_metaTags; }
    const keywords::KeywordTable& keywordTable() const { return m_keywords; }
    const words::WordTable& wordTable() const { return m_words; }
    const html::Decoder& decoder() const { return m_decoder; }
    std::int64_t searchNextPosition() const { return m_search.nextPosition; }

    // True while a command runs; commands that arrive meanwhile (while a long
    // operation lets the window handle its events) are ignored.
    bool busy() const { return m_busy; }

    // Test seam for the writers.
    base::FileWriter& fileWriter() { return m_writer; }

    // Where the scan and the rescan report their progress (and learn whether
    // to stop); reports go nowhere until a front end sets one.
    void setProgress(base::Progress& progress) { m_progress = &progress; }

private:
    class CommandGuard;
    template <class Command> void runGuarded(Command command);

    void SET_PROGRAM_TITLE(const std::string& fileName);
    void Set_Drop_Downs();
    void setMetaFieldsFromScan();
    bool writeOrReport(const std::string& path, std::string_view bytes);
    std::optional<std::string> encodedPage(html::RebuildTarget target, EncodeResult& why);

    base::Platform& m_platform;
    PageEditor& m_editor;
    ProgramPaths m_paths;
    base::FileWriter m_writer;

    base::OptionFlags m_flags;
    WindowChecks m_checks;
    html::DocumentCache m_cache;
    html::MetaTagTable m_metaTags;
    html::TagList m_tags;
    words::CharTables m_chars;
    html::Decoder m_decoder;
    words::WordTable m_words;
    words::FilterDictionary m_filters;
    keywords::KeywordTable m_keywords;
    keywords::PageReport m_report;
    keywords::ScanOutputs m_outputs;
    metatags::MetaFields m_fields;
    metatags::TagClipboard m_clip;
    QuickLoadList m_quickLoad;
    QuickLoadList::MenuState m_quickLoadMenu;

    std::string m_currentFileName;
    std::string m_title;
    std::string m_additionalKeywords;
    std::string m_minMatchesText;
    std::uint64_t m_dropDownsGeneration = 0;
    std::optional<ScanSettings> m_scannedWith; // none while no page is scanned

    FilterPage m_filterPage;
    EditorSearch m_search;

    bool m_busy = false;
    base::Progress* m_progress = &base::noProgress();
};

} // namespace keyloom::shell

#pragma once

#include "audit/PageAudit.h"
#include "base/FileIO.h"
#include "base/OptionFlags.h"
#include "base/Platform.h"
#include "headtags/FieldModel.h"
#include "keywords/PageAnalysis.h"
#include "metatags/TagClipboard.h"
#include "readability/Readability.h"
#include "shell/EditorSearch.h"
#include "shell/PageEditor.h"
#include "shell/PageStatus.h"
#include "shell/ProgramPaths.h"
#include "shell/QuickLoadList.h"
#include "shell/ScanSettings.h"
#include "shell/ShownAudit.h"
#include "shell/ShownPage.h"
#include "shell/WorkRunner.h"
#include "words/FilterDictionary.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace keyloom::shell {

// Check boxes that keep no option flag: their state is read where it is used.
struct WindowChecks {
    bool includeMetaTitle = false; // TagsOption_USE_META_TITLE
    bool searchMatchCase = false;  // EditHtml_SearchCaseFlag
};

// What the commands reach outside the program's own state: the desktop, the
// page editor, the runner of long work and the files.
struct Frontend {
    base::Platform& platform;
    PageEditor& editor;
    WorkRunner& work;
    ProgramPaths paths;
    base::FileWriter writer;

    // Writes the bytes, or shows the write error and returns false.
    bool writeOrReport(const std::string& path, std::string_view bytes) const;
};

// Everything the application keeps from one command to the next, shared by
// the command objects that change it.
struct ApplicationState {
    ApplicationState() : shown(flags)
    {
        fields.classic().lengthOf = [this](std::string_view text) { return fieldLength(text); };
    }
    ApplicationState(const ApplicationState&) = delete;
    ApplicationState& operator=(const ApplicationState&) = delete;

    // A field's length for its tooltip: characters with Unicode Words, else bytes.
    std::size_t fieldLength(std::string_view text) const;

    base::OptionFlags flags;
    WindowChecks checks;
    ShownPage shown;
    words::FilterDictionary filters;
    // The filter words are those of a dictionary file named for the run
    // (--dictionary): no language list takes their place.
    bool dictionaryNamed = false;
    // The classic and the head fields, by FieldId.
    headtags::FieldModel fields;
    metatags::TagClipboard clip;
    QuickLoadList quickLoad;
    QuickLoadList::MenuState quickLoadMenu;
    EditorSearch search;
    PageStatus status;

    std::string additionalKeywords;
    std::string minMatchesText;
    // Increases whenever the preset drop-downs are refilled (they show "Select" again).
    std::uint64_t dropDownsGeneration = 0;
    ShownAudit audit;
    // The shown page's readability, when its scan was asked for it.
    std::optional<readability::Readability> readability;
    // Increases whenever the readability is replaced.
    std::uint64_t readabilityGeneration = 0;
    // Every scan includes readability with its passages (the window's
    // Readability tab), or only when the report asks for it.
    bool readabilityEveryScan = false;
    // The window reads a page into memory: it stays whole whatever happens to
    // its file while it is shown. The command line maps large pages.
    base::PageReading pageReading = base::PageReading::Read;

    // The META fields from the entries and keywords of the page's last scan;
    // the head tags are read in the page's encoding as its analysis found it.
    void setMetaFieldsFromScan(const text::Encoding& pageEncoding);
    // Keeps what the page just scanned was scanned with (nothing for an empty page).
    void rememberScanSettings();
    // True when an option the scan reads changed since the shown page was scanned.
    bool optionsChangedSinceScan() const;
};

} // namespace keyloom::shell

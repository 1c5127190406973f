#pragma once

#include "shell/PageEditor.h"

#include <cstdint>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace keyloom::gui {

// The page editor of the "Edit Page" tab. The editor turns every line break
// into its own paragraph break, so the page's line-end style is remembered
// when the page is set and used again for every break when the edited text is
// converted back. Positions the core passes are counted in page bytes.
class QtPageEditor : public shell::PageEditor {
public:
    explicit QtPageEditor(QPlainTextEdit& editor);

    void setPageText(std::string_view bytes) override;
    bool isModified() const override;
    std::string pageText() const override;
    void markUnmodified() override;
    void select(std::int64_t start, std::int64_t length) override;

    // The line break the page uses: the first one found, CR LF when it has none.
    const std::string& lineBreak() const { return m_lineBreak; }

private:
    struct EditorRange {
        int start;
        int end;
    };
    EditorRange editorRangeOfSetPage(std::int64_t start, std::int64_t end) const;
    EditorRange editorRangeOfConvertedText(std::int64_t start, std::int64_t end) const;

    QPlainTextEdit& m_editor;
    std::string m_lineBreak = "\r\n";
    // While the editor shows the page exactly as it was set, its bytes may mix
    // line-end styles: the offsets of the CR of every CR LF pair (one editor
    // character for two bytes) map page positions to editor positions. Once the
    // edited text has been taken over by the core, the bytes are the converted
    // text and every break has the page's style.
    bool m_showsSetPage = true;
    std::vector<std::int64_t> m_crLfPairs;
};

} // namespace keyloom::gui

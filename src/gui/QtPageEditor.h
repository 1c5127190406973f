#pragma once

#include "shell/PageEditor.h"

#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;

namespace keyloom::gui {

class ByteCodec;

// The page editor of the "Edit Page" tab. The editor turns every line break
// into its own paragraph break, so the page's line-end style is remembered
// when the page is set and used again for every break when the edited text is
// converted back. Positions the core passes are counted in page bytes.
//
// Given the page's source, the editor is filled lazily: setting a page only
// notes it, and the editor takes the page from the source when it is first
// needed (fillIfPending, a selection). Laying out a large page takes seconds,
// which a window need not spend before it shows the page's results. While a
// page waits, the source holds exactly the page last set.
//
// A large page goes into the editor in pieces, a few milliseconds of them at
// each turn of the event loop, so that the window never freezes; meanwhile the
// editor is read-only, the page counts as waiting, and a selection puts the
// rest in at once.
class QtPageEditor : public shell::PageEditor {
public:
    using PageSource = std::function<std::string_view()>;

    // `codec` converts between the editor's text and the page's bytes.
    QtPageEditor(QPlainTextEdit& editor, ByteCodec& codec, PageSource pageSource = nullptr);

    // Puts the page that waits into the editor, a large one in pieces from the
    // event loop; nothing when none waits.
    void fillIfPending();
    // True while the editor still takes a page in pieces.
    bool filling() const { return m_filling; }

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

    void fill(std::string_view bytes);
    void startFillInPieces(std::string_view bytes);
    void fillSomePieces(bool all);
    void stopFilling();

    QPlainTextEdit& m_editor;
    ByteCodec& m_codec;
    PageSource m_pageSource;
    bool m_pending = false;
    // The pieced fill: the page's text still to go in, from m_fillAt on (a
    // page without NUL bytes is decoded a piece at a time: m_fillBytes then).
    bool m_filling = false;
    bool m_fillBytes = false;
    QString m_fillText;
    std::size_t m_fillAt = 0;
    bool m_wasReadOnly = false;
    QTimer m_fillTimer;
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

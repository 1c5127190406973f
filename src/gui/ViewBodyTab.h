#pragma once

#include "ShownText.h"
#include "readability/PassagePlaces.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::shell {
class Application;
}

namespace keyloom::gui {

class CommandRunner;

// "View Body": the decoded body or the counted words, and saving them; on
// demand the passages the readability found (long and passive sentences, long
// paragraphs, runs of sentences starting alike, text without a subheading) are
// highlighted in it, each kind in a style of its own.
class ViewBodyTab : public QWidget {
public:
    explicit ViewBodyTab(QWidget* parent = nullptr);

    void connectTo(CommandRunner& runner);
    void refresh(const shell::Application& app);
    // The body text, made for the box only while the tab shows.
    void refreshBody(const shell::Application& app);
    // Highlights the readability's passages and selects the one given (by its
    // index), scrolled into view. The tab shows when this is called.
    void showPassage(const shell::Application& app, std::size_t passage);
    // Increases whenever the highlights were laid on the box (again).
    std::uint64_t highlightLayings() const { return m_highlightLayings; }

private:
    // What the highlights on the box were laid for: laid again only when one changed.
    struct LaidHighlights {
        bool on = false;
        std::uint64_t readabilityGeneration = 0;
        std::uint64_t bodyChanges = 0;
        bool operator==(const LaidHighlights&) const = default;
    };

    void saveBodyAs();
    void highlightToggled();
    // The highlights for the body and readability shown now, laid when the body, the
    // readability or the toggle changed since they were last laid.
    void refreshHighlights(const shell::Application& app);
    const readability::PassagePlaces* places(const shell::Application& app);

    QPlainTextEdit* m_bodyBox;
    QLabel* m_wordCount;
    QCheckBox* m_highlight;
    QPushButton* m_saveBodyAs;
    CommandRunner* m_runner = nullptr;
    std::unique_ptr<ShownText> m_body;
    std::optional<readability::PassagePlaces> m_places;
    std::uint64_t m_placesGeneration = static_cast<std::uint64_t>(-1);
    std::uint64_t m_placesBodyChanges = static_cast<std::uint64_t>(-1);
    LaidHighlights m_laid; // none at first: the box has none
    std::uint64_t m_highlightLayings = 0;
};

} // namespace keyloom::gui

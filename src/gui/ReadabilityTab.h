#pragma once

#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace keyloom::shell {
class Application;
}

namespace keyloom::gui {

class ScoreGauge;

// "Readability": the score of the last scan on a gauge, its formula and
// language, the text's figures and readability's findings. Double-clicking a
// finding shows its passage in View Body.
class ReadabilityTab : public QWidget {
public:
    explicit ReadabilityTab(QWidget* parent = nullptr);

    // showPassage is called with the passage's index (in the readability's
    // passages) of a finding double-clicked that has one.
    void connectTo(std::function<void(std::size_t)> showPassage);
    void refresh(const shell::Application& app);

private:
    void findingActivated(QTreeWidgetItem* item);
    void showFigures(const shell::Application& app);

    ScoreGauge* m_gauge;
    QLabel* m_formula;
    QLabel* m_language;
    QLabel* m_reason;
    QLabel* m_sentences;
    QLabel* m_words;
    QLabel* m_syllables;
    QLabel* m_longSentences;
    QLabel* m_passive;
    QLabel* m_transitions;
    QTreeWidget* m_findings;

    std::function<void(std::size_t)> m_showPassage;
    std::uint64_t m_shownGeneration = static_cast<std::uint64_t>(-1);
};

} // namespace keyloom::gui

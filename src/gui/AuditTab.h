#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace keyloom::shell {
class Application;
}

namespace keyloom::gui {

class CommandRunner;

// "Audit": the page audit's findings of the last scan in a sortable list, the
// counts per severity and the focus keyphrase. Double-clicking a finding
// selects its place in Edit Page.
class AuditTab : public QWidget {
public:
    explicit AuditTab(QWidget* parent = nullptr);

    // showPlace is called after a finding's place was selected, to bring Edit Page forward.
    void connectTo(CommandRunner& runner, std::function<void()> showPlace);
    void refresh(const shell::Application& app);

private:
    void findingActivated(QTreeWidgetItem* item);
    void focusKeyphraseEntered();

    QTreeWidget* m_findings;
    QLabel* m_counts;
    QLineEdit* m_focusKeyphrase;

    CommandRunner* m_runner = nullptr;
    std::function<void()> m_showPlace;
    std::uint64_t m_shownGeneration = static_cast<std::uint64_t>(-1);
};

} // namespace keyloom::gui

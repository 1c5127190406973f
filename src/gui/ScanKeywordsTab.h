#pragma once

#include "ShownText.h"

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::shell {
class Application;
}

namespace keyloom::gui {

class CommandRunner;

// "Scan Keywords": load and rescan, the keyword options, the additional
// keywords and the three result boxes.
class ScanKeywordsTab : public QWidget {
public:
    explicit ScanKeywordsTab(QWidget* parent = nullptr);

    // Load Page and Rescan trigger the window's actions for them.
    void connectTo(CommandRunner& runner, QAction& loadPage, QAction& rescanPage);
    void refresh(const shell::Application& app);

private:
    void setAdditionalKeywords(const QString& text);
    void clearAdditionalKeywords();
    void setMinimumMatches(const QString& text);

    QWidget* buildOptions();
    QWidget* buildResults();

    QPushButton* m_loadPage;
    QPushButton* m_rescanPage;
    QLineEdit* m_additionalKeywords;
    QPushButton* m_clearAdditionalKeywords;
    QComboBox* m_minimumMatches;
    QPlainTextEdit* m_wordCountsBox;
    QPlainTextEdit* m_matchesBox;
    QPlainTextEdit* m_densitiesBox;
    QLabel* m_uniqueWordCount;
    CommandRunner* m_runner = nullptr;
    std::unique_ptr<ShownText> m_wordCounts;
    std::unique_ptr<ShownText> m_matches;
    std::unique_ptr<ShownText> m_densities;
};

} // namespace keyloom::gui

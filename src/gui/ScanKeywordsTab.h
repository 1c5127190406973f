#pragma once

#include "ShownText.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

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
    void refreshUncountedWords(const shell::Application& app);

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
    QWidget* m_uncountedWords; // the note and its button, shown only when words were left out
    QLabel* m_uncountedWordsNote;
    QPushButton* m_countUnicodeWords;
    // What the note was counted from: the body and delimiters it was counted in.
    const void* m_countedPage = nullptr;
    const char* m_countedBody = nullptr;
    std::size_t m_countedBodySize = 0;
    std::string m_countedDelimiters;
    std::int64_t m_uncountedCount = 0;
    // Null until connectTo() is called, and not owned by the tab.
    CommandRunner* m_runner = nullptr;
    // These refer to child widgets. Members are destroyed before the QWidget base deletes its
    // children, so the references stay valid for as long as they exist.
    std::unique_ptr<ShownText> m_wordCounts;
    std::unique_ptr<ShownText> m_matches;
    std::unique_ptr<ShownText> m_densities;
};

} // namespace keyloom::gui

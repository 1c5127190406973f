#pragma once

#include "headtags/HeadTagNames.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace keyloom::shell {
class Application;
}

namespace keyloom::gui {

class CommandRunner;

// "Social & Head": the page title and description (the same fields as on
// Edit Meta Tags) and the modern head tags, with length gauges and a search
// result and a social card preview that follow every keystroke.
class SocialHeadTab : public QWidget {
public:
    explicit SocialHeadTab(QWidget* parent = nullptr);

    void connectTo(CommandRunner& runner);
    // resetLists: another page was loaded, so the preset lists show no choice.
    void refresh(const shell::Application& app, bool resetLists);

private:
    std::array<QLineEdit*, headtags::kHeadFieldCount> socialHeadTextBox{};
    std::array<QCheckBox*, headtags::kHeadFieldCount> socialHeadSelectionCheckBox{};
    std::array<QComboBox*, headtags::kHeadFieldCount> socialHeadPreset{}; // null where a field has none

    void buildFields(QGridLayout& layout);
    QWidget* buildPreviews();
    void refreshGaugesAndPreviews(const shell::Application& app);

    QLineEdit* m_title;
    QLineEdit* m_description;
    QPushButton* m_copyFromTitleAndDescription;
    QLabel* m_titleGauge;
    QLabel* m_descriptionGauge;
    QLabel* m_ogTitleGauge;
    QLabel* m_ogDescriptionGauge;
    QLabel* m_notes;
    QLabel* m_searchTitle;
    QLabel* m_searchAddress;
    QLabel* m_searchDescription;
    QLabel* m_cardImage;
    QLabel* m_cardTitle;
    QLabel* m_cardDescription;
    QLabel* m_cardSiteName;
    CommandRunner* m_runner = nullptr;
};

} // namespace keyloom::gui

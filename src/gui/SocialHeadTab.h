#pragma once

#include "headtags/HeadTagNames.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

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
    void refresh(const shell::Application& app);

    QLineEdit* socialHeadTitleTextBox;
    QLineEdit* socialHeadDescriptionTextBox;
    std::array<QLineEdit*, headtags::kHeadFieldCount> socialHeadTextBox{};
    std::array<QCheckBox*, headtags::kHeadFieldCount> socialHeadSelectionCheckBox{};
    std::array<QComboBox*, headtags::kHeadFieldCount> socialHeadPreset{}; // null where a field has none
    QLabel* socialHeadTitleGauge;
    QLabel* socialHeadDescriptionGauge;
    QLabel* socialHeadOgTitleGauge;
    QLabel* socialHeadOgDescriptionGauge;
    QLabel* socialHeadNotes;
    QLabel* searchPreviewTitle;
    QLabel* searchPreviewAddress;
    QLabel* searchPreviewDescription;
    QLabel* socialCardImage;
    QLabel* socialCardTitle;
    QLabel* socialCardDescription;
    QLabel* socialCardSiteName;

private:
    void buildFields(QGridLayout& layout);
    QWidget* buildPreviews();
    void refreshGaugesAndPreviews(const shell::Application& app);

    CommandRunner* m_runner = nullptr;
};

} // namespace keyloom::gui

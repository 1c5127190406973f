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

    QLineEdit* SocialHead_Title_TextBox;
    QLineEdit* SocialHead_Description_TextBox;
    std::array<QLineEdit*, headtags::kHeadFieldCount> SocialHead_TextBox{};
    std::array<QCheckBox*, headtags::kHeadFieldCount> SocialHead_Selection_CheckBox{};
    std::array<QComboBox*, headtags::kHeadFieldCount> SocialHead_Preset{}; // null where a field has none
    QLabel* SocialHead_Title_Gauge;
    QLabel* SocialHead_Description_Gauge;
    QLabel* SocialHead_OgTitle_Gauge;
    QLabel* SocialHead_OgDescription_Gauge;
    QLabel* SocialHead_Notes;
    QLabel* SearchPreview_Title;
    QLabel* SearchPreview_Address;
    QLabel* SearchPreview_Description;
    QLabel* SocialCard_Image;
    QLabel* SocialCard_Title;
    QLabel* SocialCard_Description;
    QLabel* SocialCard_SiteName;

private:
    void buildFields(QGridLayout& layout);
    QWidget* buildPreviews();
    void refreshGaugesAndPreviews(const shell::Application& app);

    CommandRunner* m_runner = nullptr;
};

} // namespace keyloom::gui

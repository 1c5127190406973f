#pragma once

#include "CommandButtons.h"
#include "metatags/MetaFields.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace keyloom::shell {
class Application;
struct Commands;
// A scoped enum has int as its underlying type unless told otherwise, so this declaration is
// enough to pass it by value here.
enum class PresetList;
} // namespace keyloom::shell

namespace keyloom::gui {

class CommandRunner;

// "Edit Meta Tags": the thirteen fields with their marks, the preset lists,
// the expiry date and the field commands.
class EditMetaTagsTab : public QWidget {
public:
    explicit EditMetaTagsTab(QWidget* parent = nullptr);

    // Needed before any control is used: the handlers go through m_runner, which is null until
    // then.
    void connectTo(CommandRunner& runner);
    // `resetLists`: the preset and date lists show no choice again.
    void refresh(const shell::Application& app, bool resetLists);

private:
    std::array<QLineEdit*, metatags::kFieldCount> metaTagTextBox{};
    std::array<QCheckBox*, metatags::kFieldCount> metaTagSelectionCheckBox{};

    void setFieldText(int field, const QString& text);
    void setFieldMarked(int field, bool marked);
    void presetChosen(shell::PresetList list, QComboBox* dropDown, int index);
    void setExpiryDate();

    void buildFields(QGridLayout& layout);
    QWidget* buildPresetRow(int field);
    QWidget* buildCommands();
    QComboBox* presetList(const char* name, const std::vector<std::string>& entries, bool showsSelect, QWidget* parent);

    QComboBox* m_ratingList;
    QComboBox* m_robotsList;
    QComboBox* m_revisitAfterList;
    QComboBox* m_distributionList;
    QComboBox* m_expiryDay;
    QComboBox* m_expiryMonth;
    QComboBox* m_expiryYear;
    QPushButton* m_setExpiryDate;
    CommandButtons m_commands;
    CommandRunner* m_runner = nullptr;
    // Every list made by presetList, presets and dates alike, so that refresh can reset them in
    // one loop.
    std::vector<QComboBox*> m_lists;
};

} // namespace keyloom::gui

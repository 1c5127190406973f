#include "ScanKeywordsTab.h"

#include "ByteCodec.h"
#include "CommandRunner.h"
#include "WidgetFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace keyloom::gui {

namespace {

constexpr int kResultColumns = 28;

} // namespace

ScanKeywordsTab::ScanKeywordsTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildOptions());
    layout->addWidget(buildResults(), 1);

    m_wordCounts = std::make_unique<ShownText>(*ScanKeyWords_DocumentWordCount_TextBox);
    m_matches = std::make_unique<ShownText>(*ScanKeyWords_KeyWordMatches_TextBox);
    m_densities = std::make_unique<ShownText>(*ScanKeyWords_KeyWordDensity_TextBox);
}

QWidget* ScanKeywordsTab::buildOptions()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);

    auto* commands = new QHBoxLayout;
    Command1 = WidgetFactory::button("Command1", QStringLiteral("Load Page"), column);
    Command2 = WidgetFactory::button("Command2", QStringLiteral("Rescan"), column);
    commands->addWidget(Command1);
    commands->addWidget(Command2);
    layout->addLayout(commands);

    layout->addWidget(WidgetFactory::caption(QStringLiteral("Additional Keywords"), column));
    auto* additional = new QHBoxLayout;
    Users_METATAGS_TextBox = WidgetFactory::lineEdit("Users_METATAGS_TextBox", column);
    Users_METATAGS_Clear_Command =
        WidgetFactory::button("Users_METATAGS_Clear_Command", QStringLiteral("clear"), column);
    additional->addWidget(Users_METATAGS_TextBox, 1);
    additional->addWidget(Users_METATAGS_Clear_Command);
    layout->addLayout(additional);

    layout->addWidget(WidgetFactory::flagCheckBox("KeyWords_SortList", column));
    layout->addWidget(WidgetFactory::flagCheckBox("KeyWords_RemoveDoubleKeyWordListings", column));
    auto* minimum = new QHBoxLayout;
    minimum->addWidget(WidgetFactory::flagCheckBox("KeyWords_MinKeyWordMatches_Option", column));
    KeyWords_MinKeyWordMatches_DropDown = WidgetFactory::comboBox("KeyWords_MinKeyWordMatches_DropDown", true, column);
    for (const std::string& entry : base::minimumMatchesEntries())
        KeyWords_MinKeyWordMatches_DropDown->addItem(ByteCodec::toText(entry));
    KeyWords_MinKeyWordMatches_DropDown->setCurrentIndex(-1);
    minimum->addWidget(KeyWords_MinKeyWordMatches_DropDown);
    layout->addLayout(minimum);
    for (const char* name :
         {"KeyWords_ForceSameCaseMatching", "KeyWords_MatchScanType_CheckBOx",
          "KeyWordMatch_Disable_Part_Keyword_Matches", "WordMatch_IgnoreAlphaNumericWords", "WordMatch_ForceCase"})
        layout->addWidget(WidgetFactory::flagCheckBox(name, column));
    layout->addStretch(1);
    return column;
}

QWidget* ScanKeywordsTab::buildResults()
{
    auto* area = new QWidget(this);
    auto* layout = new QGridLayout(area);

    auto* countHeading = new QHBoxLayout;
    countHeading->addWidget(WidgetFactory::caption(QStringLiteral("Body Word Count"), area));
    Body_Word_Count_Label = WidgetFactory::label("Body_Word_Count_Label", QString(), area);
    countHeading->addStretch(1);
    countHeading->addWidget(Body_Word_Count_Label);
    layout->addLayout(countHeading, 0, 0);
    ScanKeyWords_DocumentWordCount_TextBox = WidgetFactory::resultBox("ScanKeyWords_DocumentWordCount_TextBox", area);
    layout->addWidget(ScanKeyWords_DocumentWordCount_TextBox, 1, 0, 3, 1);

    layout->addWidget(WidgetFactory::caption(QStringLiteral("KeyWord Matches"), area), 0, 1);
    ScanKeyWords_KeyWordMatches_TextBox = WidgetFactory::resultBox("ScanKeyWords_KeyWordMatches_TextBox", area);
    layout->addWidget(ScanKeyWords_KeyWordMatches_TextBox, 1, 1);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("KeyWord Density"), area), 2, 1);
    ScanKeyWords_KeyWordDensity_TextBox = WidgetFactory::resultBox("ScanKeyWords_KeyWordDensity_TextBox", area);
    layout->addWidget(ScanKeyWords_KeyWordDensity_TextBox, 3, 1);

    // Room for a count line such as "12 - oak furniture" and for the largest word count.
    Body_Word_Count_Label->setMinimumWidth(
        Body_Word_Count_Label->fontMetrics().horizontalAdvance(QStringLiteral("Unique Word Count=999999")));
    for (QPlainTextEdit* box : {ScanKeyWords_DocumentWordCount_TextBox, ScanKeyWords_KeyWordMatches_TextBox,
                                ScanKeyWords_KeyWordDensity_TextBox})
        box->setMinimumWidth(WidgetFactory::textWidth(*box, kResultColumns));
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(3, 1);
    return area;
}

void ScanKeywordsTab::connectTo(CommandRunner& runner)
{
    m_runner = &runner;
    connect(Command1, &QPushButton::clicked, this, &ScanKeywordsTab::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ScanKeywordsTab::Command2_Click);
    connect(Users_METATAGS_TextBox, &QLineEdit::textEdited, this, &ScanKeywordsTab::Users_METATAGS_TextBox_Change);
    connect(Users_METATAGS_Clear_Command, &QPushButton::clicked, this,
            &ScanKeywordsTab::Users_METATAGS_Clear_Command_Click);
    connect(KeyWords_MinKeyWordMatches_DropDown, &QComboBox::activated, this, [this](int index) {
        KeyWords_MinKeyWordMatches_DropDown_Change(KeyWords_MinKeyWordMatches_DropDown->itemText(index));
    });
    connect(KeyWords_MinKeyWordMatches_DropDown->lineEdit(), &QLineEdit::textEdited, this,
            &ScanKeywordsTab::KeyWords_MinKeyWordMatches_DropDown_Change);
}

void ScanKeywordsTab::Command1_Click()
{
    m_runner->run([](shell::Commands& c) { c.pages.loadPage(); });
}

void ScanKeywordsTab::Command2_Click()
{
    m_runner->run([](shell::Commands& c) { c.pages.rescanPage(); });
}

void ScanKeywordsTab::Users_METATAGS_TextBox_Change(const QString& text)
{
    m_runner->run([bytes = ByteCodec::toBytes(text)](shell::Commands& c) { c.options.setUserKeywords(bytes); });
}

void ScanKeywordsTab::Users_METATAGS_Clear_Command_Click()
{
    m_runner->run([](shell::Commands& c) { c.options.clearUserKeywords(); });
}

void ScanKeywordsTab::KeyWords_MinKeyWordMatches_DropDown_Change(const QString& text)
{
    m_runner->run([bytes = ByteCodec::toBytes(text)](shell::Commands& c) { c.options.setMinMatchesText(bytes); });
}

void ScanKeywordsTab::refresh(const shell::Application& app)
{
    const QString additional = ByteCodec::toText(app.userKeywords());
    if (Users_METATAGS_TextBox->text() != additional)
        Users_METATAGS_TextBox->setText(additional);

    const QString minimum = ByteCodec::toText(app.minMatchesText());
    if (KeyWords_MinKeyWordMatches_DropDown->currentText() != minimum) {
        const QSignalBlocker blocker(KeyWords_MinKeyWordMatches_DropDown);
        KeyWords_MinKeyWordMatches_DropDown->setCurrentIndex(KeyWords_MinKeyWordMatches_DropDown->findText(minimum));
        KeyWords_MinKeyWordMatches_DropDown->setEditText(minimum);
    }

    const keywords::ScanOutputs& outputs = app.outputs();
    m_wordCounts->show(outputs.wordCounts);
    m_matches->show(outputs.keywordMatches);
    m_densities->show(outputs.keywordDensity);
    Body_Word_Count_Label->setText(ByteCodec::toText(outputs.uniqueWordCountLabel));
}

} // namespace keyloom::gui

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

    m_wordCounts = std::make_unique<ShownText>(*scanKeyWordsDocumentWordCountTextBox);
    m_matches = std::make_unique<ShownText>(*scanKeyWordsKeyWordMatchesTextBox);
    m_densities = std::make_unique<ShownText>(*scanKeyWordsKeyWordDensityTextBox);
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
    usersMetatagsTextBox = WidgetFactory::lineEdit("Users_METATAGS_TextBox", column);
    usersMetatagsClearCommand = WidgetFactory::button("Users_METATAGS_Clear_Command", QStringLiteral("clear"), column);
    additional->addWidget(usersMetatagsTextBox, 1);
    additional->addWidget(usersMetatagsClearCommand);
    layout->addLayout(additional);

    layout->addWidget(WidgetFactory::flagCheckBox("KeyWords_SortList", column));
    layout->addWidget(WidgetFactory::flagCheckBox("KeyWords_RemoveDoubleKeyWordListings", column));
    auto* minimum = new QHBoxLayout;
    minimum->addWidget(WidgetFactory::flagCheckBox("KeyWords_MinKeyWordMatches_Option", column));
    keyWordsMinKeyWordMatchesDropDown = WidgetFactory::comboBox("KeyWords_MinKeyWordMatches_DropDown", true, column);
    for (const std::string& entry : base::minimumMatchesEntries())
        keyWordsMinKeyWordMatchesDropDown->addItem(ByteCodec::programText(entry));
    keyWordsMinKeyWordMatchesDropDown->setCurrentIndex(-1);
    minimum->addWidget(keyWordsMinKeyWordMatchesDropDown);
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
    bodyWordCountLabel = WidgetFactory::label("Body_Word_Count_Label", QString(), area);
    countHeading->addStretch(1);
    countHeading->addWidget(bodyWordCountLabel);
    layout->addLayout(countHeading, 0, 0);
    scanKeyWordsDocumentWordCountTextBox = WidgetFactory::resultBox("ScanKeyWords_DocumentWordCount_TextBox", area);
    layout->addWidget(scanKeyWordsDocumentWordCountTextBox, 1, 0, 3, 1);

    layout->addWidget(WidgetFactory::caption(QStringLiteral("KeyWord Matches"), area), 0, 1);
    scanKeyWordsKeyWordMatchesTextBox = WidgetFactory::resultBox("ScanKeyWords_KeyWordMatches_TextBox", area);
    layout->addWidget(scanKeyWordsKeyWordMatchesTextBox, 1, 1);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("KeyWord Density"), area), 2, 1);
    scanKeyWordsKeyWordDensityTextBox = WidgetFactory::resultBox("ScanKeyWords_KeyWordDensity_TextBox", area);
    layout->addWidget(scanKeyWordsKeyWordDensityTextBox, 3, 1);

    // Room for a count line such as "12 - oak furniture" and for the largest word count.
    bodyWordCountLabel->setMinimumWidth(
        bodyWordCountLabel->fontMetrics().horizontalAdvance(QStringLiteral("Unique Word Count=999999")));
    for (QPlainTextEdit* box :
         {scanKeyWordsDocumentWordCountTextBox, scanKeyWordsKeyWordMatchesTextBox, scanKeyWordsKeyWordDensityTextBox})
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
    connect(Command1, &QPushButton::clicked, this, &ScanKeywordsTab::command1Click);
    connect(Command2, &QPushButton::clicked, this, &ScanKeywordsTab::command2Click);
    connect(usersMetatagsTextBox, &QLineEdit::textEdited, this, &ScanKeywordsTab::usersMetatagsTextBoxChange);
    connect(usersMetatagsClearCommand, &QPushButton::clicked, this, &ScanKeywordsTab::usersMetatagsClearCommandClick);
    connect(keyWordsMinKeyWordMatchesDropDown, &QComboBox::activated, this, [this](int index) {
        keyWordsMinKeyWordMatchesDropDownChange(keyWordsMinKeyWordMatchesDropDown->itemText(index));
    });
    connect(keyWordsMinKeyWordMatchesDropDown->lineEdit(), &QLineEdit::textEdited, this,
            &ScanKeywordsTab::keyWordsMinKeyWordMatchesDropDownChange);
}

void ScanKeywordsTab::command1Click()
{
    m_runner->run([](shell::Commands& c) { c.pages.loadPage(); });
}

void ScanKeywordsTab::command2Click()
{
    m_runner->run([](shell::Commands& c) { c.pages.rescanPage(); });
}

void ScanKeywordsTab::usersMetatagsTextBoxChange(const QString& text)
{
    m_runner->run([bytes = m_runner->codec().toBytes(text)](shell::Commands& c) { c.options.setUserKeywords(bytes); });
}

void ScanKeywordsTab::usersMetatagsClearCommandClick()
{
    m_runner->run([](shell::Commands& c) { c.options.clearUserKeywords(); });
}

void ScanKeywordsTab::keyWordsMinKeyWordMatchesDropDownChange(const QString& text)
{
    m_runner->run(
        [bytes = m_runner->codec().toBytes(text)](shell::Commands& c) { c.options.setMinMatchesText(bytes); });
}

void ScanKeywordsTab::refresh(const shell::Application& app)
{
    const QString additional = m_runner->codec().toText(app.userKeywords());
    if (usersMetatagsTextBox->text() != additional)
        usersMetatagsTextBox->setText(additional);

    const QString minimum = m_runner->codec().toText(app.minMatchesText());
    if (keyWordsMinKeyWordMatchesDropDown->currentText() != minimum) {
        const QSignalBlocker blocker(keyWordsMinKeyWordMatchesDropDown);
        keyWordsMinKeyWordMatchesDropDown->setCurrentIndex(keyWordsMinKeyWordMatchesDropDown->findText(minimum));
        keyWordsMinKeyWordMatchesDropDown->setEditText(minimum);
    }

    const keywords::ScanOutputs& outputs = app.outputs();
    m_wordCounts->show(outputs.wordCounts, m_runner->codec());
    m_matches->show(outputs.keywordMatches, m_runner->codec());
    m_densities->show(outputs.keywordDensity, m_runner->codec());
    bodyWordCountLabel->setText(m_runner->codec().toText(outputs.uniqueWordCountLabel));
}

} // namespace keyloom::gui

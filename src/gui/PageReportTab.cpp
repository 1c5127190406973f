/*
 * Builds the tab that displays the report text and sends the save request on to the shell's
 * commands. The constructor lays out the widgets, connectTo supplies the command runner, and
 * refresh passes the report output through the runner's codec into the box. Both refresh and
 * saveReportAs dereference the runner, so connectTo must come before either.
 */
#include "PageReportTab.h"

#include "CommandRunner.h"
#include "WidgetFactory.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace keyloom::gui {

PageReportTab::PageReportTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Document Analysis Overview"), this), 0, 0);
    m_reportBox = WidgetFactory::resultBox("ReportTextBox", this);
    // The report centres its lines by counting characters.
    m_reportBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Spans all three columns; the stretch on column 1 holds the check boxes left and the save
    // button right.
    layout->addWidget(m_reportBox, 1, 0, 1, 3);
    layout->addWidget(WidgetFactory::flagCheckBox("PageReport_Export_WordCount_CheckBox", this), 2, 0);
    m_saveReportAs = WidgetFactory::button("PageReport_SAVEAS", QStringLiteral("Save Report As"), this);
    layout->addWidget(m_saveReportAs, 2, 2);
    layout->addWidget(WidgetFactory::flagCheckBox("PageReport_IncludeAudit_CheckBox", this), 3, 0);
    layout->addWidget(WidgetFactory::flagCheckBox("PageReport_IncludeReadability_CheckBox", this), 4, 0);
    layout->setColumnStretch(1, 1);

    // Needs m_reportBox to exist, as it is built from a reference to it.
    m_report = std::make_unique<ShownText>(*m_reportBox);
}

void PageReportTab::connectTo(CommandRunner& runner)
{
    m_runner = &runner;
    connect(m_saveReportAs, &QPushButton::clicked, this, &PageReportTab::saveReportAs);
}

void PageReportTab::saveReportAs()
{
    m_runner->run([](shell::Commands& c) { c.results.saveReport(); });
}

void PageReportTab::refresh(const shell::Application& app) { m_report->show(app.outputs().report, m_runner->codec()); }

} // namespace keyloom::gui

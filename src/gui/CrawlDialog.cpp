#include "CrawlDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace keyloom::gui {

namespace {

QSpinBox* spinBox(const char* name, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

} // namespace

CrawlDialog::CrawlDialog(QWidget* parent)
    : QDialog(parent), m_start(new QLineEdit), m_maxPages(spinBox("CrawlDialog_MaxPages", 1, 1'000'000, 500)),
      m_maxDepth(spinBox("CrawlDialog_MaxDepth", -1, 1000, -1)),
      m_concurrency(spinBox("CrawlDialog_Concurrency", 1, 64, 4)),
      m_delay(spinBox("CrawlDialog_Delay", 0, 3'600'000, 0)), m_obeyRobots(new QCheckBox("Obey robots.txt")),
      m_acceptCertificate(new QCheckBox("Accept a certificate that does not verify (a staging site)")),
      m_mappings(new QPlainTextEdit), m_problem(new QLabel)
{
    setObjectName(QStringLiteral("CrawlDialog"));
    setWindowTitle(QStringLiteral("Crawl Site"));
    m_start->setObjectName(QStringLiteral("CrawlDialog_Start"));
    m_start->setPlaceholderText(QStringLiteral("https://example.org/"));
    m_maxDepth->setSpecialValueText(QStringLiteral("No limit"));
    m_delay->setSuffix(QStringLiteral(" ms"));
    m_obeyRobots->setObjectName(QStringLiteral("CrawlDialog_ObeyRobots"));
    m_obeyRobots->setChecked(true);
    m_acceptCertificate->setObjectName(QStringLiteral("CrawlDialog_AcceptCertificate"));
    m_mappings->setObjectName(QStringLiteral("CrawlDialog_Mappings"));
    m_mappings->setPlaceholderText(QStringLiteral("https://example.org/=/home/me/site (one a line)"));
    m_mappings->setTabChangesFocus(true);
    m_problem->setObjectName(QStringLiteral("CrawlDialog_Problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));
    m_problem->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Start address:"), m_start);
    form->addRow(QStringLiteral("Max pages:"), m_maxPages);
    form->addRow(QStringLiteral("Max depth:"), m_maxDepth);
    form->addRow(QStringLiteral("Requests at once:"), m_concurrency);
    form->addRow(QStringLiteral("Delay between requests:"), m_delay);
    form->addRow(QString(), m_obeyRobots);
    form->addRow(QString(), m_acceptCertificate);
    form->addRow(QStringLiteral("Files of the pages (URL=FOLDER):"), m_mappings);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("CrawlDialog_Buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Crawl"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("CrawlDialog_Crawl"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CrawlDialog_Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CrawlDialog::tryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(560, sizeHint().height());
}

shell::CrawlRequest CrawlDialog::request() const
{
    shell::CrawlRequest request;
    request.start = m_start->text().trimmed().toStdString();
    request.maxPages = static_cast<std::size_t>(m_maxPages->value());
    if (m_maxDepth->value() >= 0)
        request.maxDepth = static_cast<std::size_t>(m_maxDepth->value());
    request.concurrency = static_cast<unsigned>(m_concurrency->value());
    request.delayMs = m_delay->value();
    request.obeyRobots = m_obeyRobots->isChecked();
    request.acceptAnyCertificate = m_acceptCertificate->isChecked();
    for (const QString& line : m_mappings->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            request.mappings.push_back(line.trimmed().toStdString());
    return request;
}

void CrawlDialog::tryAccept()
{
    const std::string problem = shell::crawlRequestProblem(request());
    if (problem.empty()) {
        accept();
        return;
    }
    m_problem->setText(QString::fromStdString(problem));
    m_problem->show();
    m_start->setFocus();
}

} // namespace keyloom::gui

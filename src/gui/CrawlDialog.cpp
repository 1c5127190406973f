/*
 * Asks for the settings of a crawl in a form and gives them back as a CrawlRequest. showAnswers
 * fills the widgets from a request and request() reads them back, so a new setting needs a line in
 * both. The widgets hold the only copy of the answers between the two. The Crawl button goes to
 * tryAccept, which closes the dialog only when the request has no problem and otherwise shows the
 * problem in the form.
 */
#include "CrawlDialog.h"

#include "shell/AboutText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace keyloom::gui {

namespace {

// A spin box forces later values into its range, so what request() reads back lies between minimum
// and maximum.
QSpinBox* spinBox(const char* name, int minimum, int maximum)
{
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    return box;
}

QPlainTextEdit* lineList(const char* name, const char* placeholder)
{
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(QString::fromLatin1(placeholder));
    // Tab moves on to the next field, as in the rest of the form, and does not type a tab into the
    // list.
    edit->setTabChangesFocus(true);
    return edit;
}

// The edit's non-blank lines, trimmed.
std::vector<std::string> linesOf(const QPlainTextEdit& edit)
{
    // A text of "a", an empty line and "  b " gives the two entries "a" and "b". The split drops
    // empty lines; the trimmed test also drops lines that hold only spaces.
    std::vector<std::string> lines;
    for (const QString& line : edit.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines.push_back(line.trimmed().toStdString());
    return lines;
}

// The way back from linesOf: one entry a line, with no line break after the last.
QString textOf(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    return text.join(QLatin1Char('\n'));
}

// Caps before narrowing: 3,000,000,000 becomes 2,147,483,647, where a plain cast could turn it
// negative.
int clampedToInt(std::uint64_t value)
{
    return static_cast<int>(std::min<std::uint64_t>(value, std::numeric_limits<int>::max()));
}

} // namespace

// The widgets are made without a parent. Adding them to the layouts hands them to the dialog,
// which then deletes them.
CrawlDialog::CrawlDialog(const shell::CrawlRequest& answers, QWidget* parent)
    : QDialog(parent), m_start(new QLineEdit), m_maxPages(spinBox("CrawlDialog_MaxPages", 1, 1'000'000)),
      m_maxDepth(spinBox("CrawlDialog_MaxDepth", -1, 1000)),
      m_concurrency(spinBox("CrawlDialog_Concurrency", 1, shell::kMaxConcurrency)),
      m_delay(spinBox("CrawlDialog_Delay", 0, shell::kMaxDelayMs)), m_obeyRobots(new QCheckBox("Obey robots.txt")),
      m_acceptCertificate(new QCheckBox("Accept a certificate that does not verify (a staging site)")),
      m_mappings(lineList("CrawlDialog_Mappings", "https://example.org/=/home/me/site (one a line)")),
      m_includes(lineList("CrawlDialog_Includes", "https://example.org/blog/* (one a line; none: every address)")),
      m_excludes(lineList("CrawlDialog_Excludes", "*/print/* (one a line)")),
      m_timeout(spinBox("CrawlDialog_Timeout", 1, shell::kMaxTimeoutSeconds)),
      m_maxBytes(spinBox("CrawlDialog_MaxBytes", shell::kLeastMaxBytes, std::numeric_limits<int>::max())),
      m_userAgent(new QLineEdit), m_problem(new QLabel)
{
    setObjectName(QStringLiteral("CrawlDialog"));
    setWindowTitle(QStringLiteral("Crawl Site"));
    m_start->setObjectName(QStringLiteral("CrawlDialog_Start"));
    m_start->setPlaceholderText(QStringLiteral("https://example.org/"));
    // The special text stands in for the minimum, so -1 reads "No limit" while 0 is still shown as
    // a number.
    m_maxDepth->setSpecialValueText(QStringLiteral("No limit"));
    m_delay->setSuffix(QStringLiteral(" ms"));
    m_obeyRobots->setObjectName(QStringLiteral("CrawlDialog_ObeyRobots"));
    m_acceptCertificate->setObjectName(QStringLiteral("CrawlDialog_AcceptCertificate"));
    m_problem->setObjectName(QStringLiteral("CrawlDialog_Problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));
    // Hidden explicitly, so the label stays out of sight when the dialog is shown, until tryAccept
    // has a problem to report.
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
    layout->addWidget(moreLimits());
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    // Connected to tryAccept and not to accept, so a request with a problem keeps the dialog open
    // and the typed answers stay.
    connect(buttons, &QDialogButtonBox::accepted, this, &CrawlDialog::tryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showAnswers(answers);
    // The height comes from the size hint, so this has to follow the filling of the layout.
    resize(560, sizeHint().height());
}

// The addresses followed, the limits of one response and the User-Agent sent.
QWidget* CrawlDialog::moreLimits()
{
    m_timeout->setSuffix(QStringLiteral(" s"));
    m_maxBytes->setSuffix(QStringLiteral(" bytes"));
    // One step of the arrows is 1,048,576 bytes; other sizes can still be typed.
    m_maxBytes->setSingleStep(1024 * 1024);
    m_userAgent->setObjectName(QStringLiteral("CrawlDialog_UserAgent"));
    // Shown only while the box is empty. It is not a value: request() then returns an empty
    // userAgent.
    m_userAgent->setPlaceholderText(QString::fromStdString(std::string(shell::kProductName) + "/" + shell::kVersion));
    auto* group = new QGroupBox(QStringLiteral("More limits"));
    group->setObjectName(QStringLiteral("CrawlDialog_MoreLimits"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Follow only (address globs):"), m_includes);
    form->addRow(QStringLiteral("Never follow (address globs):"), m_excludes);
    form->addRow(QStringLiteral("Time limit of a response:"), m_timeout);
    form->addRow(QStringLiteral("Size limit of a response:"), m_maxBytes);
    form->addRow(QStringLiteral("User agent:"), m_userAgent);
    return group;
}

void CrawlDialog::showAnswers(const shell::CrawlRequest& answers)
{
    m_start->setText(QString::fromStdString(answers.start));
    // Values beyond a box's range are changed by showing them: 2,000,000 pages become 1,000,000,
    // the box's maximum, and request() returns that.
    m_maxPages->setValue(clampedToInt(answers.maxPages));
    // A request without a depth limit is shown as -1, the value request() leaves out again. A
    // depth of 5000 ends at 1000, the box's maximum.
    m_maxDepth->setValue(answers.maxDepth ? clampedToInt(*answers.maxDepth) : -1);
    m_concurrency->setValue(static_cast<int>(answers.concurrency));
    // Capped in its own type first, so a large delay is not cut to a wrong number by the cast to
    // int.
    m_delay->setValue(static_cast<int>(std::min(answers.delayMs, shell::kMaxDelayMs)));
    m_obeyRobots->setChecked(answers.obeyRobots);
    m_acceptCertificate->setChecked(answers.acceptAnyCertificate);
    m_mappings->setPlainText(textOf(answers.mappings));
    m_includes->setPlainText(textOf(answers.includes));
    m_excludes->setPlainText(textOf(answers.excludes));
    m_timeout->setValue(static_cast<int>(std::min(answers.timeoutSeconds, shell::kMaxTimeoutSeconds)));
    m_maxBytes->setValue(clampedToInt(answers.maxBytes));
    m_userAgent->setText(QString::fromStdString(answers.userAgent));
}

shell::CrawlRequest CrawlDialog::request() const
{
    shell::CrawlRequest request;
    request.start = m_start->text().trimmed().toStdString();
    request.maxPages = static_cast<std::size_t>(m_maxPages->value());
    // Only 0 and above set a limit. At -1 the field is left as a new request has it, so "No limit"
    // is never cast to a huge unsigned number.
    if (m_maxDepth->value() >= 0)
        request.maxDepth = static_cast<std::size_t>(m_maxDepth->value());
    request.concurrency = static_cast<unsigned>(m_concurrency->value());
    request.delayMs = m_delay->value();
    request.obeyRobots = m_obeyRobots->isChecked();
    request.acceptAnyCertificate = m_acceptCertificate->isChecked();
    request.mappings = linesOf(*m_mappings);
    request.includes = linesOf(*m_includes);
    request.excludes = linesOf(*m_excludes);
    request.timeoutSeconds = m_timeout->value();
    request.maxBytes = static_cast<std::uint64_t>(m_maxBytes->value());
    request.userAgent = m_userAgent->text().trimmed().toStdString();
    return request;
}

// Checks the request as it would be returned, so the test and the caller see the same trimmed
// texts and line lists. An empty string from the check means there is no problem.
void CrawlDialog::tryAccept()
{
    const std::string problem = shell::crawlRequestProblem(request());
    if (problem.empty()) {
        accept();
        return;
    }
    m_problem->setText(QString::fromStdString(problem));
    m_problem->show();
    // The focus goes to the start address whichever field the problem is about; the message itself
    // has to name the field.
    m_start->setFocus();
}

} // namespace keyloom::gui

#pragma once

#include "shell/CrawlRequest.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace keyloom::gui {

// File > Crawl Site...: the address to start from, the limits, the robots.txt
// and certificate choices, the addresses to follow or not, how the crawl
// presents itself, and the folders that hold the pages' files. OK accepts only
// a request that can run; otherwise the dialog says why and stays. The fields
// start from the answers given.
class CrawlDialog : public QDialog {
    Q_OBJECT
public:
    explicit CrawlDialog(const shell::CrawlRequest& answers = {}, QWidget* parent = nullptr);

    shell::CrawlRequest request() const;

private:
    void tryAccept();
    QWidget* moreLimits();
    void showAnswers(const shell::CrawlRequest& answers);

    QLineEdit* m_start;
    QSpinBox* m_maxPages;
    QSpinBox* m_maxDepth; // its lowest value means no limit
    QSpinBox* m_concurrency;
    QSpinBox* m_delay;
    QCheckBox* m_obeyRobots;
    QCheckBox* m_acceptCertificate;
    QPlainTextEdit* m_mappings;
    QPlainTextEdit* m_includes;
    QPlainTextEdit* m_excludes;
    QSpinBox* m_timeout;
    QSpinBox* m_maxBytes;
    QLineEdit* m_userAgent;
    QLabel* m_problem;
};

} // namespace keyloom::gui

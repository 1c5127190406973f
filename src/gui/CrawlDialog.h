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
// and certificate choices and the folders that hold the pages' files. OK
// accepts only a request that can run; otherwise the dialog says why and stays.
class CrawlDialog : public QDialog {
    Q_OBJECT
public:
    explicit CrawlDialog(QWidget* parent = nullptr);

    shell::CrawlRequest request() const;

private:
    void tryAccept();

    QLineEdit* m_start;
    QSpinBox* m_maxPages;
    QSpinBox* m_maxDepth; // its lowest value means no limit
    QSpinBox* m_concurrency;
    QSpinBox* m_delay;
    QCheckBox* m_obeyRobots;
    QCheckBox* m_acceptCertificate;
    QPlainTextEdit* m_mappings;
    QLabel* m_problem;
};

} // namespace keyloom::gui

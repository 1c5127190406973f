// Time from choosing a page in the main window to its audit's counts in the
// Audit tab (the audit runs off the window's thread after the results are in),
// against the same page audited by keyloom-cli check. Run it on a real display
// or under xvfb-run (see bench/window_audit.sh).

#include "BenchWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace keyloom;

// Turns the event loop until the counts label shows counts, not that the audit runs.
void waitForCounts(const QLabel& counts)
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (counts.text().contains(QStringLiteral("notice")))
            loop.quit();
    });
    tick.start(5);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_audit_bench PAGE [RUNS]\n");
        return 2;
    }
    const int runs = bench::runsArgument(argc, argv);
    bench::BenchWindow benchWindow(argv[1]);
    gui::MainForm& window = benchWindow.window();
    auto* load = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    auto* counts = window.findChild<QLabel*>(QStringLiteral("Audit_Counts"));
    if (!load || !tabs || !counts) {
        std::fprintf(stderr, "window_audit_bench: a widget was not found\n");
        return 1;
    }
    tabs->setCurrentWidget(counts->parentWidget());
    QApplication::processEvents();

    std::vector<qint64> toCounts;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        load->click();
        waitForCounts(*counts);
        toCounts.push_back(clock.elapsed());
        std::fprintf(stderr, "run %d: %lld ms, %s\n", run + 1, static_cast<long long>(toCounts.back()),
                     counts->text().toUtf8().constData());
    }
    std::printf("choosing the page to its audit's counts in the Audit tab: %lld ms (median of %d)\n",
                static_cast<long long>(bench::median(toCounts)), runs);
    return 0;
}

// Time from choosing a page in the main window to its results on screen, the
// time the Edit Page tab then takes to show the page, the time until the whole
// page is in its editor and the event loop's longest pause meanwhile. Run it on a real
// display or under xvfb-run (see bench/window_results.sh).

#include "BenchWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace keyloom;

// Turns the event loop until the editor holds the whole page (it is read-only
// while the page goes in); returns the longest pause between two turns.
qint64 longestPauseUntilFilled(QPlainTextEdit& editor, std::size_t pageBytes)
{
    QEventLoop loop;
    QTimer tick;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        const bool filled = !editor.isReadOnly() && editor.document()->characterCount() > 1;
        if (filled || pageBytes == 0)
            loop.quit();
    });
    tick.start(5);
    loop.exec();
    return longest;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_results_bench PAGE [RUNS]\n");
        return 2;
    }
    const int runs = bench::runsArgument(argc, argv);
    bench::BenchWindow benchWindow(argv[1]);
    gui::MainForm& window = benchWindow.window();
    auto* load = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("Html_Document_Editor"));
    if (!load || !tabs || !editor) {
        std::fprintf(stderr, "window_results_bench: a widget was not found\n");
        return 1;
    }

    std::vector<qint64> toResults;
    std::vector<qint64> toEditor;
    std::vector<qint64> toFilled;
    std::vector<qint64> pauses;
    const std::size_t pageBytes = QFileInfo(QString::fromLocal8Bit(argv[1])).size();
    for (int run = 0; run < runs; ++run) {
        tabs->setCurrentIndex(0);
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        load->click(); // returns once the results are in the window
        window.repaint();
        QApplication::processEvents();
        toResults.push_back(clock.elapsed());

        clock.restart();
        tabs->setCurrentWidget(editor->parentWidget());
        window.repaint();
        QApplication::processEvents();
        toEditor.push_back(clock.elapsed());
        pauses.push_back(longestPauseUntilFilled(*editor, pageBytes));
        toFilled.push_back(clock.elapsed());
    }
    std::printf("choosing the page to its results shown: %lld ms (median of %d); Edit Page then shown in %lld ms, "
                "the whole page in it after %lld ms, longest event-loop pause meanwhile %lld ms\n",
                static_cast<long long>(bench::median(toResults)), runs, static_cast<long long>(bench::median(toEditor)),
                static_cast<long long>(bench::median(toFilled)), static_cast<long long>(bench::median(pauses)));
    return 0;
}

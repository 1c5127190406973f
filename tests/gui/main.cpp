#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// The window tests need a QApplication; without a display they run offscreen
// (pass -platform xcb to watch them).
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // Closing a test's window must not end a later test's event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}

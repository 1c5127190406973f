#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace keyloom::testing {

// The child of `root` with this objectName; a missing or mistyped control
// fails the test with its name instead of crashing on a null pointer.
template <typename T> T& find(QObject& root, const QString& name)
{
    T* found = root.findChild<T*>(name);
    if (!found)
        throw std::runtime_error("no " + std::string(T::staticMetaObject.className()) + " named \"" +
                                 name.toStdString() + "\"");
    return *found;
}

// Brings the tab with this caption to the front of the window's tab widget, as
// a click on it would.
inline void showTab(QObject& window, const QString& caption)
{
    auto& tabs = find<QTabWidget>(window, QStringLiteral("SSTab1"));
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.tabText(i) == caption) {
            tabs.setCurrentIndex(i);
            return;
        }
    throw std::runtime_error("no tab \"" + caption.toStdString() + "\"");
}

// Types text into a widget as key presses, so that it reacts as to the user.
inline void typeText(QWidget& widget, const QString& text)
{
    for (const QChar character : text) {
        const int key = character == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&widget, &release);
    }
}

} // namespace keyloom::testing

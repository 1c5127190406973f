#pragma once

#include <string>

class QPlainTextEdit;

namespace keyloom::gui {

// A multi-line box whose text follows the core's bytes. The box is set only
// when the bytes differ from what it last received: reports, bodies and word
// lists can be megabytes, and every command refreshes the whole window.
class ShownText {
public:
    explicit ShownText(QPlainTextEdit& box) : m_box(box) {}

    void show(const std::string& bytes);
    // The user changed the box and its text, as bytes, went to the core: the
    // box already shows it.
    void changedByUser(std::string bytes) { m_shown = std::move(bytes); }

    QPlainTextEdit& box() { return m_box; }

private:
    QPlainTextEdit& m_box;
    std::string m_shown;
};

} // namespace keyloom::gui

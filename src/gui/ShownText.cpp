#include "ShownText.h"

#include "ByteCodec.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace keyloom::gui {

void ShownText::show(const std::string& bytes)
{
    if (bytes == m_shown)
        return;
    const QSignalBlocker blocker(&m_box);
    m_box.setPlainText(ByteCodec::toText(bytes));
    m_shown = bytes;
}

} // namespace keyloom::gui

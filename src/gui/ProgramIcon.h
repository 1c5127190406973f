#pragma once

#include <QIcon>

namespace keyloom::gui {

// The program's icon, drawn rather than loaded so that no image plugin is needed.
class ProgramIcon {
public:
    static QIcon icon();
    static QPixmap pixmap(int size);
};

} // namespace keyloom::gui

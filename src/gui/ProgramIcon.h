#pragma once

#include <QIcon>

namespace keyloom::gui {

// The program's icon: the SVG that is installed with the program, or, where
// Qt has no SVG support, a drawing of the same idea.
class ProgramIcon {
public:
    static QIcon icon();
    static QPixmap pixmap(int size);
};

} // namespace keyloom::gui

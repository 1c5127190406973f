/*
 * Centres a window's frame, not just its contents, in the screen area left free by panels and
 * docks.
 */
#include "WindowPlacement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace keyloom::gui {

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace keyloom::gui

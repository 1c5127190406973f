/*
 * Keeps a tool button's own picture in place while the rest of it follows its default action.
 */
#include "PictureButton.h"

#include <QActionEvent>

namespace keyloom::gui {

PictureButton::PictureButton(QAction& action, const QIcon& picture, QWidget* parent)
    : QToolButton(parent), m_picture(picture)
{
    setDefaultAction(&action);
    // Set after setDefaultAction, which puts the action's icon on the button.
    setIcon(m_picture);
    setIconSize(QSize(32, 32));
    setAutoRaise(true);
}

void PictureButton::actionEvent(QActionEvent* event)
{
    QToolButton::actionEvent(event);
    if (event->type() == QEvent::ActionChanged && event->action() == defaultAction())
        setIcon(m_picture);
}

} // namespace keyloom::gui

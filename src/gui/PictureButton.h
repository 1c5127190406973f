#pragma once

#include <QIcon>
#include <QToolButton>

class QAction;

namespace keyloom::gui {

// A picture button above the tabs: it triggers its action and takes the
// action's tool tip and state, but shows a picture of its own. The action
// carries no icon, since a menu that shows an action with an icon grows wider.
class PictureButton : public QToolButton {
public:
    PictureButton(QAction& action, const QIcon& picture, QWidget* parent);

protected:
    // A changed action sets the button again from it, icon included.
    void actionEvent(QActionEvent* event) override;

private:
    QIcon m_picture;
};

} // namespace keyloom::gui

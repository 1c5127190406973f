#pragma once

#include "shell/Platform.h"

#include <QPointer>
#include <QWidget>

namespace keyloom::gui {

class GuideWindow;

// The desktop as the core sees it, served by Qt: message boxes, the busy
// pointer, the event loop, the guide window, the user's web browser and the
// file dialogs.
class QtPlatform : public shell::Platform {
public:
    // Dialogs and message boxes belong to this window (the active one when unset).
    void setDialogParent(QWidget* parent) { m_parent = parent; }

    shell::Answer messageBox(std::string_view text, shell::Buttons buttons, shell::Icon icon,
                             std::string_view title) override;
    void setBusyPointer(bool on) override;
    void processPendingEvents() override;
    void openDocument(std::string_view pathOrAddress) override;
    words::FileChoice chooseOpenFile(const words::FileDialogRequest& request) override;
    words::FileChoice chooseSaveFile(const words::FileDialogRequest& request) override;

private:
    QWidget* dialogParent() const;
    words::FileChoice runFileDialog(const words::FileDialogRequest& request);

    QPointer<QWidget> m_parent;
    QPointer<GuideWindow> m_guide;
};

} // namespace keyloom::gui

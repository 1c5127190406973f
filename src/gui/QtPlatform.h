#pragma once

#include "base/Platform.h"

#include <QPointer>
#include <QWidget>

namespace keyloom::gui {

class GuideWindow;

// The desktop as the core sees it, served by Qt: message boxes, the busy
// pointer, the event loop, the guide window, the user's web browser and the
// file dialogs.
class QtPlatform : public base::Platform {
public:
    // Dialogs and message boxes belong to this window (the active one when unset).
    void setDialogParent(QWidget* parent) { m_parent = parent; }

    base::Answer messageBox(std::string_view text, base::Buttons buttons, base::Icon icon,
                            std::string_view title) override;
    void setBusyPointer(bool on) override;
    void openDocument(std::string_view pathOrAddress) override;
    base::FileChoice chooseOpenFile(const base::FileDialogRequest& request) override;
    base::FileChoice chooseSaveFile(const base::FileDialogRequest& request) override;
    bool canReviewChanges() const override { return true; }
    bool reviewChanges(const base::LineDiff& diff, std::string_view path, bool askToSave) override;

private:
    QWidget* dialogParent() const;
    base::FileChoice runFileDialog(const base::FileDialogRequest& request);

    QPointer<QWidget> m_parent;
    QPointer<GuideWindow> m_guide;
};

} // namespace keyloom::gui

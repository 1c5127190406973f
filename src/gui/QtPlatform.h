#pragma once

#include "base/Platform.h"

#include <QPointer>
#include <QWidget>

namespace keyloom::gui {

class ByteCodec;
class GuideWindow;

// The desktop as the core sees it, served by Qt: message boxes, the busy
// pointer, the event loop, the guide window, the user's web browser and the
// file dialogs.
class QtPlatform : public base::Platform {
public:
    // Dialogs and message boxes belong to this window (the active one when unset).
    void setDialogParent(QWidget* parent) { m_parent = parent; }
    // Texts are shown through the codec of the window whose page they come
    // from (read as Windows-1252 while none is set).
    void setTextCodec(const ByteCodec* codec) { m_codec = codec; }

    base::Answer messageBox(std::string_view text, base::Buttons buttons, base::Icon icon,
                            std::string_view title) override;
    void setBusyPointer(bool on) override;
    void openDocument(std::string_view pathOrAddress) override;
    base::FileChoice chooseOpenFile(const base::FileDialogRequest& request) override;
    base::FileChoice chooseSaveFile(const base::FileDialogRequest& request) override;
    bool canReviewChanges() const override { return true; }
    bool reviewChanges(base::ChangesReview& review) override;

private:
    QWidget* dialogParent() const;
    QString shownText(std::string_view bytes) const;
    base::FileChoice runFileDialog(const base::FileDialogRequest& request);

    QPointer<QWidget> m_parent;
    QPointer<GuideWindow> m_guide;
    const ByteCodec* m_codec = nullptr;
};

} // namespace keyloom::gui

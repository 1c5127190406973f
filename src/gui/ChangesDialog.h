#pragma once

#include "base/LineDiff.h"

#include <QDialog>

namespace keyloom::gui {

class ByteCodec;

// The changed lines of a page, removed ones red and added ones green, each
// with its line number. Before a save it has Save and Cancel (accepted on
// Save); as a preview only Close.
class ChangesDialog : public QDialog {
public:
    // The lines are the page's bytes, shown through `codec`.
    ChangesDialog(const base::LineDiff& diff, const ByteCodec& codec, const QString& pageName, bool askToSave,
                  QWidget* parent);

    // The coloured listing, as the dialog shows it (HTML).
    static QString changesAsHtml(const base::LineDiff& diff, const ByteCodec& codec);
};

} // namespace keyloom::gui

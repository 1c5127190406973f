#pragma once

#include "base/ChangesReview.h"

#include <QDialog>

class QLabel;
class QTextBrowser;
class QVBoxLayout;

namespace keyloom::gui {

class ByteCodec;

// The changed lines of a page, removed ones red and added ones green, each
// with its line number, and the review's rebuild choices as check boxes: a
// click drafts the page again and shows its changes. Before a save it has Save
// and Cancel (accepted on Save); as a preview only Close.
class ChangesDialog : public QDialog {
public:
    // The lines are the page's bytes, shown through `codec`.
    ChangesDialog(base::ChangesReview& review, const ByteCodec& codec, QWidget* parent);

    // The coloured listing, as the dialog shows it (HTML).
    static QString changesAsHtml(const base::LineDiff& diff, const ByteCodec& codec);

    // The objectName of a choice's check box.
    static QString choiceName(const base::ReviewChoice& choice);

private:
    void addChoices(QVBoxLayout& layout);
    void showChanges();

    base::ChangesReview& m_review;
    const ByteCodec& m_codec;
    QLabel* m_heading;
    QTextBrowser* m_lines;
};

} // namespace keyloom::gui

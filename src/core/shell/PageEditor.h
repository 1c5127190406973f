#pragma once

#include <cstdint>
#include <string>

namespace keyloom::shell {

// The page editor of the "Edit Page" tab as the core sees it. The editor may
// hold the page's only up-to-date copy once the user has typed in it, so the
// core asks for its text only when it was modified.
class PageEditor {
public:
    virtual ~PageEditor() = default;

    // Replaces the editor's text with the page bytes and clears its modified state.
    virtual void setPageText(const std::string& bytes) = 0;
    // True once the user changed the text since the last setPageText/markUnmodified.
    virtual bool isModified() const = 0;
    // The edited text as page bytes (line breaks in the page's own style).
    virtual std::string pageText() const = 0;
    virtual void markUnmodified() = 0;
    // Selects `length` characters from `start` (counted from 0); length 0 puts the caret there.
    virtual void select(std::int64_t start, std::int64_t length) = 0;
};

// A page editor that is only a string: for the command-line tool and tests.
class StringPageEditor : public PageEditor {
public:
    void setPageText(const std::string& bytes) override
    {
        text = bytes;
        modified = false;
    }
    bool isModified() const override { return modified; }
    std::string pageText() const override { return text; }
    void markUnmodified() override { modified = false; }
    void select(std::int64_t start, std::int64_t length) override
    {
        selectionStart = start;
        selectionLength = length;
    }

    // Simulates the user typing: the whole text replaced.
    void type(std::string newText)
    {
        text = std::move(newText);
        modified = true;
    }

    std::string text;
    bool modified = false;
    std::int64_t selectionStart = 0;
    std::int64_t selectionLength = 0;
};

} // namespace keyloom::shell

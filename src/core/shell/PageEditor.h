#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::shell {

// The page editor of the "Edit Page" tab as the core sees it. The editor may
// hold the page's only up-to-date copy once the user has typed in it, so the
// core asks for its text only when it was modified.
class PageEditor {
public:
    virtual ~PageEditor() = default;

    // Replaces the editor's text with the page bytes and clears its modified state.
    virtual void setPageText(std::string_view bytes) = 0;
    // True once the user changed the text since the last setPageText/markUnmodified.
    virtual bool isModified() const = 0;
    // The edited text as page bytes (line breaks in the page's own style).
    virtual std::string pageText() const = 0;
    virtual void markUnmodified() = 0;
    // Selects `length` characters from `start` (counted from 0); length 0 puts the caret there.
    virtual void select(std::int64_t start, std::int64_t length) = 0;
};

// The editor of a front end without one, such as the command-line tool: nobody
// types in it, so it keeps no copy of the page (the document cache holds it).
class UneditedPageEditor : public PageEditor {
public:
    void setPageText(std::string_view) override {}
    bool isModified() const override { return false; }
    std::string pageText() const override { return {}; }
    void markUnmodified() override {}
    void select(std::int64_t, std::int64_t) override {}
};

// A page editor that is only a string: for tests.
class StringPageEditor : public PageEditor {
public:
    void setPageText(std::string_view bytes) override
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

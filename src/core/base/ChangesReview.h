#pragma once

#include "base/LineDiff.h"
#include "base/OptionFlags.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::base {

// A rebuild choice offered beside a page's changes: an on/off option of the
// option registry, so the review and the preferences set the same value.
struct ReviewChoice {
    bool OptionFlags::*flag;
    std::string_view name; // the option's --set name
    std::string_view caption;
    bool on;
};

// A page's changes as a review shows them: the old and the new bytes, and the
// rebuild choices that made the new ones. Choosing again drafts the page anew.
class ChangesReview {
public:
    // Drafts the page with the options as they now are; nullopt when the draft
    // was cancelled (the choice then stays as it was).
    using Redraft = std::function<std::optional<std::string>(bool OptionFlags::*flag, bool on)>;

    ChangesReview(std::string oldPage, std::string newPage, std::string path, bool askToSave);

    // Offers the choices of `flags` (their values from `current`), redrafted with `redraft`.
    void offerChoices(const std::vector<bool OptionFlags::*>& flags, const OptionFlags& current, Redraft redraft);

    // Sets choice `index` and drafts the page again; false when the draft was cancelled.
    bool choose(std::size_t index, bool on);

    // The changed lines; a view of this review, valid until the next choice.
    LineDiff diff() const { return LineDiff(m_oldPage, m_newPage); }
    const std::string& newPage() const { return m_newPage; }
    const std::string& path() const { return m_path; }
    bool askToSave() const { return m_askToSave; }
    const std::vector<ReviewChoice>& choices() const { return m_choices; }

private:
    std::string m_oldPage;
    std::string m_newPage;
    std::string m_path;
    bool m_askToSave;
    std::vector<ReviewChoice> m_choices;
    Redraft m_redraft;
};

} // namespace keyloom::base

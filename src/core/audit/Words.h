#pragma once

// Words as the audit counts them: the Unicode words of the text library (cut at
// white space and punctuation of any script, in NFC, case-folded).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::text {
class UnicodeWordCutter;
}

namespace keyloom::audit {

// A cutter with the audit's delimiters: every ASCII character but letters and digits.
std::unique_ptr<text::UnicodeWordCutter> makeAuditWordCutter();

std::vector<std::string> cutWords(std::string_view utf8);

} // namespace keyloom::audit

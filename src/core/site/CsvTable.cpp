/*
 * Turns CSV text into records in one pass, with an inner loop that consumes a quoted field whole.
 * Characters gather in field, a comma moves field into record, and endRecord moves record into
 * records at each line break and once more at the end of the text. A syntax error drops what was
 * read so far and returns nullopt with the line in problem.
 */
#include "site/CsvTable.h"

namespace keyloom::site {

std::optional<std::vector<std::vector<std::string>>> parseCsv(std::string_view text, std::string& problem)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool inRecord = false;   // something of this record was read
    bool fieldTaken = false; // the current field has characters or was quoted
    std::size_t line = 1;
    // inRecord keeps a blank line from becoming a record, while "a," still gives two fields, the
    // second empty. The clear calls bring the moved-from objects back to a known empty state.
    const auto endRecord = [&] {
        if (inRecord) {
            record.push_back(std::move(field));
            records.push_back(std::move(record));
        }
        record.clear();
        field.clear();
        inRecord = fieldTaken = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' && !fieldTaken) {
            const std::size_t startLine = line;
            for (++i;; ++i) {
                if (i >= text.size()) {
                    problem = "line " + std::to_string(startLine) + ": a quoted field does not end";
                    return std::nullopt;
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                if (text[i] == '\n')
                    ++line;
                field += text[i];
            }
            inRecord = fieldTaken = true;
            // i stands on the closing quote here. The end of the text counts as a line break, so a
            // last line without one is accepted.
            const char next = i + 1 < text.size() ? text[i + 1] : '\n';
            if (next != ',' && next != '\n' && next != '\r') {
                problem = "line " + std::to_string(line) + ": text after a quoted field";
                return std::nullopt;
            }
        } else if (c == '"') {
            problem = "line " + std::to_string(line) + ": a quote inside a field that is not quoted";
            return std::nullopt;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            inRecord = true;
            fieldTaken = false;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r')
                ++i;
            endRecord();
            ++line;
        } else {
            field += c;
            inRecord = fieldTaken = true;
        }
    }
    endRecord();
    return records;
}

} // namespace keyloom::site

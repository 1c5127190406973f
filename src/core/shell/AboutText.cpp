/*
 * Builds the texts of the about window from the header's constants and a credit assembled from
 * character codes.
 */
#include "shell/AboutText.h"

#include <array>

namespace keyloom::shell {

const std::string& authorCredit()
{
    // Kept as character codes so the credit is not a plain string in the program file.
    static const std::string credit = [] {
        constexpr std::array<unsigned char, 20> codes = {32,  84,  104, 101, 32,  75,  101, 121, 108, 111,
                                                         111, 109, 32,  68,  101, 118, 101, 108, 111, 112};
        std::string text;
        for (unsigned char c : codes)
            text += static_cast<char>(c);
        return text + "ers";
    }();
    // The static string lives until the program ends, so the returned reference stays valid for
    // callers.
    return credit;
}

// The first piece must be a std::string, because two character pointers cannot be added.
std::string aboutWindowTitle() { return std::string("About ") + kProductName + " " + kVersion; }

std::string aboutDescription()
{
    const std::string crlf = "\r\n";
    // One byte of value 160 is not valid UTF-8 on its own, so the description has to be read as
    // single-byte text.
    const std::string noBreakSpace(1, static_cast<char>(160));
    return crlf + "Programming And Design By:" + authorCredit() + crlf + crlf + "EMAIL: " + kContactAddress + crlf +
           crlf + "URL: " + kWebAddress + crlf + crlf + noBreakSpace +
           "KEYLOOM is a META TAG Creation, Enhancement and Diagnosis application for windows 95, 98, 2000 / me & NT "
           "computers.  It's designed to aid Professional and Amateur WEB Site Developers achieve better search "
           "engine rankings." +
           " " + noBreakSpace + noBreakSpace;
}

} // namespace keyloom::shell

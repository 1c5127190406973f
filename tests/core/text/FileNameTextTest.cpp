#include "text/FileNameText.h"

#include <gtest/gtest.h>

namespace keyloom::text {
namespace {

TEST(FileNameText, FileNamesStayUtf8)
{
    EXPECT_EQ(fileNameToUtf8("caf\xC3\xA9.html"), "caf\xC3\xA9.html");
    EXPECT_EQ(fileNameToUtf8("caf\xE9.html"), "caf\xC3\xA9.html"); // not UTF-8: Windows-1252
    EXPECT_EQ(fileNameToUtf8("\xC0\xAF"), "\xC3\x80\xC2\xAF");     // an overlong form is not UTF-8
    EXPECT_EQ(fileNameToUtf8("\x81\x80"), "\xC2\x81\xE2\x82\xAC"); // every byte is a character
}

} // namespace
} // namespace keyloom::text

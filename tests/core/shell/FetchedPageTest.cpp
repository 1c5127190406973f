// A crawl's page that no file makes, shown as it was fetched: analysed as a
// loaded page is, under its address, and never saved.

#include "AppFixture.h"
#include "shell/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace keyloom::testing {
namespace {

const std::string kAddress = "http://127.0.0.1:8080/shop/";
const std::string kBody = "<html><head><title>The shop's home page</title></head><body>red shoes</body></html>";

bool hasCode(const audit::AuditResult& result, std::string_view code)
{
    return std::any_of(result.findings.begin(), result.findings.end(),
                       [&](const audit::Finding& f) { return f.code == code; });
}

void showFetched(AppFixture& fixture, const std::string& charset = "")
{
    const shell::FetchedPageView page{
        kAddress, kBody, {{"response-slow", audit::Severity::Notice, "The server took 900 ms", 0, 1, 1, ""}}, charset};
    fixture.run([&](shell::Commands& c) { c.pages.loadFetchedPage(page); });
}

TEST(FetchedPage, IsAnalysedUnderItsAddressWithWhatHttpShowed)
{
    AppFixture fixture;
    showFetched(fixture);
    EXPECT_TRUE(fixture.app->shownPageFetched());
    EXPECT_EQ(fixture.app->currentFileName(), kAddress);
    EXPECT_EQ(fixture.app->page().cache.text(), kBody);
    EXPECT_EQ(fixture.app->page().decoder.pageTitle, "The shop's home page");
    fixture.run([](shell::Commands& c) { c.pages.auditPendingPage(); });
    EXPECT_TRUE(hasCode(fixture.app->audit(), "response-slow"));
    // An address is no file: it does not join the quick-load list.
    EXPECT_EQ(fixture.app->quickLoadMenu().visible[0], false);

    // The charset the server named is the one it is read in, as the crawl read it.
    showFetched(fixture, "windows-1252");
    EXPECT_EQ(fixture.app->pageStatus().pageEncoding().kind(), text::Encoding::Kind::Windows1252);
}

TEST(FetchedPage, EverySaveIsRefusedSayingWhereThePageCameFrom)
{
    AppFixture fixture;
    showFetched(fixture);
    fixture.run([](shell::Commands& c) { c.metaFields.setFieldText(0, "A new title"); });
    const auto before = std::distance(std::filesystem::directory_iterator(fixture.folder.path()), {});
    for (const auto save : {&shell::PageCommands::savePage, &shell::PageCommands::savePageAs}) {
        fixture.platform.expectMessage(shell::messages::fetchedPageNotSaved(kAddress));
        fixture.run([save](shell::Commands& c) { (c.pages.*save)(); });
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fixture.folder.path()), {}), before);
    EXPECT_FALSE(std::filesystem::exists("http:"));
    // Nothing can be saved, so nothing is asked before the next page replaces it.
    const std::string path = fixture.folder.write("next.html", "<html><head><title>Next</title></head></html>");
    fixture.run([&](shell::Commands& c) { c.pages.loadListedPage(path); });
    EXPECT_EQ(fixture.app->currentFileName(), path);
    EXPECT_FALSE(fixture.app->shownPageFetched());
}

} // namespace
} // namespace keyloom::testing

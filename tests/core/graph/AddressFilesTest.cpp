#include "graph/AddressFiles.h"

#include "base/WorkPool.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using keyloom::graph::AddressFiles;
using keyloom::graph::AddressMap;

namespace {

class AddressFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < kPages; i += 2) {
            std::filesystem::create_directories(m_folder.path() / ("part" + std::to_string(i % 7)));
            m_folder.write(pageName(i), "x");
        }
    }
    static constexpr int kPages = 300;
    static std::string pageName(int i) { return "part" + std::to_string(i % 7) + "/p" + std::to_string(i) + ".html"; }
    static std::string addressOf(int i) { return "https://example.org/" + pageName(i); }

    keyloom::testing::TempFolder m_folder;
    AddressMap m_map{m_folder.path().string(), "https://example.org/"};
};

// Threads that ask for the same addresses at once each get the file on disk (every other page is there), and the
// same answer in the table however many asked for it first.
TEST_F(AddressFilesTest, ThreadsLookingUpTogetherGetOneAnswerForEachAddress)
{
    AddressFiles files;
    constexpr int kThreads = 8;
    std::vector<std::vector<const std::optional<std::string>*>> answers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < kPages; ++k) {
                const int i = (k * 7 + t * 13) % kPages; // each thread in an order of its own
                answers[t].push_back(&files.lookUp(addressOf(i), m_map));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int k = 0; k < kPages; ++k) {
        const int i = (k * 7) % kPages;
        const std::optional<std::string>* first = answers[0][k];
        EXPECT_EQ(*first, i % 2 == 0 ? std::optional(pageName(i)) : std::nullopt) << i;
        for (int t = 1; t < kThreads; ++t)
            EXPECT_EQ(&files.lookUp(addressOf(i), m_map), first) << i;
    }
}

TEST_F(AddressFilesTest, WhatAnotherRunFoundStandsForTheDiskAndClearingForgetsIt)
{
    AddressFiles files;
    files.know(addressOf(0), std::nullopt);
    files.know(addressOf(1), "elsewhere.html");
    EXPECT_EQ(files.lookUp(addressOf(0), m_map), std::nullopt);
    EXPECT_EQ(files.lookUp(addressOf(1), m_map), std::optional<std::string>("elsewhere.html"));
    files.know(addressOf(1), "moved.html"); // the later word counts
    EXPECT_EQ(files.lookUp(addressOf(1), m_map), std::optional<std::string>("moved.html"));

    keyloom::base::WorkPool pool(3);
    files.clear(pool);
    EXPECT_EQ(files.lookUp(addressOf(0), m_map), std::optional(pageName(0))); // looked up on disk again
    EXPECT_EQ(files.lookUp(addressOf(1), m_map), std::nullopt);
}

} // namespace

#include "base/FileIO.h"

#include "TempFolder.h"
#include "base/SignalCleanup.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace keyloom::base {
namespace {

// Bytes whose every position differs from its neighbours', so a shifted or
// short mapping shows.
std::string patterned(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 4096) % 251);
    return bytes;
}

// A mapped page gives the bytes a read gives, for a file that ends on a memory
// page's edge (its spare room is a page of its own) and for one that does not,
// and the zero bytes put after it read as zeros either way.
TEST(LoadedBytesTest, AMappedPageHoldsTheBytesAReadGives)
{
    for (const std::size_t size : {std::size_t{1} << 20, (std::size_t{1} << 20) + 3, (std::size_t{3} << 20) - 2}) {
        SCOPED_TRACE(size);
        testing::TempFolder folder;
        const std::string bytes = patterned(size);
        const std::string path = folder.write("page.html", bytes);

        std::optional<LoadedBytes> mapped = readPageFile(path, PageReading::MapLargeFiles);
        std::optional<LoadedBytes> read = readPageFile(path, PageReading::Read);
        ASSERT_TRUE(mapped && read);
        EXPECT_TRUE(mapped->isMapped());
        EXPECT_FALSE(read->isMapped());
        EXPECT_TRUE(mapped->view() == bytes);
        EXPECT_TRUE(read->view() == bytes);

        mapped->appendZeros(LoadedBytes::kSpareRoom);
        read->appendZeros(LoadedBytes::kSpareRoom);
        EXPECT_TRUE(mapped->view() == bytes + std::string(LoadedBytes::kSpareRoom, '\0'));
        EXPECT_TRUE(read->view() == mapped->view());
    }
}

// Small files are read, not mapped; a file that is no regular file is neither.
TEST(LoadedBytesTest, SmallFilesAndNonFilesAreNotMapped)
{
    testing::TempFolder folder;
    std::optional<LoadedBytes> small =
        readPageFile(folder.write("small.html", "<p>oak</p>"), PageReading::MapLargeFiles);
    ASSERT_TRUE(small);
    EXPECT_FALSE(small->isMapped());
    EXPECT_EQ(small->view(), "<p>oak</p>");
    std::optional<LoadedBytes> empty = readPageFile(folder.write("empty.html", ""), PageReading::MapLargeFiles);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_EQ(readPageFile("/dev/zero", PageReading::MapLargeFiles), std::nullopt);
    EXPECT_EQ(readPageFile(folder.path().string(), PageReading::MapLargeFiles), std::nullopt);
    EXPECT_EQ(readPageFile(folder.file("missing.html"), PageReading::MapLargeFiles), std::nullopt);
}

// Moving a mapped page hands the mapping over: the bytes stay where they were
// and only the last holder unmaps them.
TEST(LoadedBytesTest, MovingKeepsOneMapping)
{
    testing::TempFolder folder;
    const std::string bytes = patterned(std::size_t{2} << 20);
    std::optional<LoadedBytes> mapped = readPageFile(folder.write("page.html", bytes), PageReading::MapLargeFiles);
    ASSERT_TRUE(mapped && mapped->isMapped());
    const char* where = mapped->view().data();
    LoadedBytes moved(std::move(*mapped));
    EXPECT_FALSE(mapped->isMapped());
    EXPECT_EQ(mapped->size(), 0u);
    LoadedBytes assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.view().data(), where);
    EXPECT_TRUE(assigned.view() == bytes);
}

// Another program cutting a mapped page's file short ends the program with
// the guard's message and status, not with a crash, and takes the temporary
// file of a write in progress with it.
TEST(LoadedBytesTest, AFileCutShortWhileMappedEndsTheProgramCleanly)
{
    testing::TempFolder folder;
    const std::string path = folder.write("page.html", patterned(std::size_t{4} << 20));
    const std::string temporary = folder.write("half-written", "x");
    int errors[2];
    ASSERT_EQ(::pipe(errors), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        signalCleanup::guardMappedReads("page cut short\n", 7);
        if (!signalCleanup::registerFile(temporary))
            ::_exit(1);
        std::optional<LoadedBytes> mapped = readPageFile(path, PageReading::MapLargeFiles);
        if (!mapped || !mapped->isMapped())
            ::_exit(1);
        if (::truncate(path.c_str(), 0) != 0)
            ::_exit(2);
        volatile char last = mapped->view()[mapped->size() - 1];
        (void)last;
        ::_exit(0);
    }
    ::close(errors[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    char message[64] = {};
    const ssize_t got = ::read(errors[0], message, sizeof message - 1);
    ::close(errors[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(std::string(message, got > 0 ? static_cast<std::size_t>(got) : 0), "page cut short\n");
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

} // namespace
} // namespace keyloom::base

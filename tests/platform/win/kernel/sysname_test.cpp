// Names at the system boundary: every call that names a file takes CP1252 and reaches the
// file of the UTF-8 name; every name that comes back (the current directory, a listing, a
// unique file) is CP1252, and one that CP1252 cannot spell is refused or left out.
#include "platform/win/kernel/sysname.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/kernel/file.h"
#include "platform/win/kernel/fileinfo.h"
#include "platform/win/kernel/findfile.h"
#include "tests/platform/win/kernel/kernel_fixture.h"

namespace {

namespace fs = std::filesystem;

// é è ç œ € in both spellings, and a name CP1252 lacks (Ł).
constexpr char kUtf8[] = "Vid\xC3\xA9os \xC3\xA8 \xC3\xA7 \xC5\x93 \xE2\x82\xAC";
// The last two bytes, 0x9C and 0x80, lie in the range where CP1252 differs from Latin-1, so a
// plain Latin-1 conversion would not pass.
constexpr char kCp1252[] = "Vid\xE9os \xE8 \xE7 \x9C \x80";
// The ó in the middle does exist in CP1252: one character without a byte is enough to refuse the
// whole name.
constexpr char kOutside[] = "\xC5\x81\xC3\xB3\x64\xC5\xBA";

// Each test names a file twice: Cp gives the program's spelling for the calls under test, Utf the
// system's spelling for std::filesystem, which checks the result without going through the layer.
class SystemNameTest : public ::testing::Test {
  protected:
    // The folder's own path is not converted, so both spellings meet in the same folder only while
    // that path is plain ASCII.
    std::string Cp(const std::string& name) const { return dir_.path() + "/" + name; }
    fs::path Utf(const std::string& name) const { return fs::path(dir_.path()) / name; }
    kernel_test::TempDir dir_;
};

TEST_F(SystemNameTest, ConvertsBothWaysAndRefusesWhatCp1252Lacks) {
    EXPECT_EQ(platform::SystemName(kCp1252), kUtf8);
    EXPECT_EQ(platform::SystemName("a\\b\\\x81"), "a/b/\xC2\x81");  // an undefined byte survives
    std::string back;
    ASSERT_TRUE(platform::ProgramName(kUtf8, &back));
    EXPECT_EQ(back, kCp1252);
    ASSERT_TRUE(platform::ProgramName("\xC2\x81", &back));
    EXPECT_EQ(back, "\x81");
    // A marker value: a refused name must leave the caller's string untouched.
    back = "kept";
    for (const char* refused : {kOutside, "caf\xE9", "\xC0\xAF", "\xED\xA0\x80", "a\xF0\x9F\x8E\xAC"}) {
        EXPECT_FALSE(platform::ProgramName(refused, &back)) << refused;  // outside, Latin-1, overlong...
    }
    EXPECT_EQ(back, "kept");
}

TEST_F(SystemNameTest, EveryCallThatNamesAFileReachesItsUtf8Name) {
    ASSERT_EQ(_mkdir(Cp(kCp1252).c_str()), 0);
    EXPECT_TRUE(fs::is_directory(Utf(kUtf8)));
    const std::string file = Cp(kCp1252) + "\\\x9Cuvre.txt";
    const HFILE out = _lcreat(file.c_str(), 0);
    ASSERT_NE(out, HFILE_ERROR);
    EXPECT_EQ(_lwrite(out, "K7", 2), 2u);
    _lclose(out);
    EXPECT_TRUE(fs::is_regular_file(Utf(kUtf8) / "\xC5\x93uvre.txt"));
    const HFILE in = _lopen(file.c_str(), OF_READ);
    ASSERT_NE(in, HFILE_ERROR);
    _lclose(in);
    OFSTRUCT info{};
    EXPECT_GE(OpenFile(file.c_str(), &info, OF_EXIST), 0);
    // The path comes back in the program's bytes, but with the backslash turned into a slash.
    EXPECT_EQ(std::string(info.szPathName), Cp(kCp1252) + "/\x9Cuvre.txt");
    struct stat st {};
    EXPECT_TRUE(platform::StatName(file.c_str(), &st, false));
    std::uint64_t free = 0;
    EXPECT_TRUE(GetDiskFreeSpaceEx(Cp(kCp1252).c_str(), &free, nullptr, nullptr));
    const std::string moved = Cp(kCp1252) + "/\x80.txt";
    EXPECT_TRUE(MoveFileEx(file.c_str(), moved.c_str(), 0));
    EXPECT_TRUE(fs::exists(Utf(kUtf8) / "\xE2\x82\xAC.txt"));
    std::string real;
    ASSERT_TRUE(platform::RealPathName(moved.c_str(), &real));
    // Only the tail is compared, since resolving links may change what precedes it. The 6 counts
    // the slash and the five bytes of "\x80.txt".
    EXPECT_EQ(real.substr(real.size() - std::string(kCp1252).size() - 6), std::string(kCp1252) + "/\x80.txt");
    EXPECT_TRUE(DeleteFile(moved.c_str()));
    EXPECT_TRUE(fs::is_empty(Utf(kUtf8)));
}

TEST_F(SystemNameTest, MoveWithoutReplaceKeepsAnExistingTarget) {
    std::ofstream(Utf("a")) << "a";
    std::ofstream(Utf("b")) << "b";
    EXPECT_FALSE(MoveFileEx(Cp("a").c_str(), Cp("b").c_str(), 0));
    // errno has to be read before any other call can change it.
    EXPECT_EQ(errno, EEXIST);
    // The link points to nothing. After the move, symlink_status, which does not follow links,
    // must see a regular file, and "elsewhere" must still be absent: the move replaced the link
    // and did not write through it.
    fs::create_symlink(Utf("elsewhere"), Utf("link"));
    EXPECT_TRUE(MoveFileEx(Cp("a").c_str(), Cp("link").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Utf("link"))));  // the link replaced
    EXPECT_FALSE(fs::exists(Utf("elsewhere")));
}

TEST_F(SystemNameTest, CurrentDirectoryComesBackInCp1252OrNotAtAll) {
    fs::create_directories(Utf(kUtf8));
    fs::create_directories(Utf(kOutside));
    // The current directory belongs to the whole process and must be put back for later tests. The
    // checks are EXPECTs, so a failed one does not skip the last line.
    const fs::path before = fs::current_path();
    fs::current_path(Utf(kUtf8));
    char buffer[512];
    const DWORD length = GetCurrentDirectory(sizeof buffer, buffer);
    // The system reports the directory with its links resolved, hence the canonical form of the
    // temporary path.
    EXPECT_EQ(std::string(buffer, length), std::string(fs::canonical(dir_.path()).string()) + "/" + kCp1252);
    // On success the result leaves out the final zero; when the buffer is too small it counts it,
    // hence the 1 added.
    EXPECT_EQ(GetCurrentDirectory(4, buffer), length + 1);  // the size needed
    fs::current_path(Utf(kOutside));
    EXPECT_EQ(GetCurrentDirectory(sizeof buffer, buffer), 0u);
    fs::current_path(before);
}

TEST_F(SystemNameTest, ListingGivesCp1252NamesAndLeavesOutOthers) {
    // Each file contains its own name, which gives "plain.txt" the size of 9 bytes checked below.
    // The name outside CP1252 also ends in ".txt", so the pattern alone would not leave it out.
    for (const std::string& name :
         {std::string(kUtf8) + ".txt", std::string(kOutside) + ".txt", std::string("plain.txt"),
          std::string(".cache"), std::string("notes.html")}) {
        std::ofstream(Utf(name)) << name;
    }
    fs::create_directory(Utf("aide"));
    fs::create_symlink(Utf("plain.txt"), Utf("link.txt"));
    std::vector<std::string> names;
    WIN32_FIND_DATA found{};
    const HANDLE find = FindFirstFile((Cp("*.txt")).c_str(), &found);
    ASSERT_NE(find, INVALID_FIND_HANDLE);
    do {
        names.push_back(found.cFileName);
        if (std::string(found.cFileName) == "link.txt") {
            EXPECT_NE(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
        }
        if (std::string(found.cFileName) == "plain.txt") {
            EXPECT_EQ(found.nFileSizeLow, 9u);
        }
    } while (FindNextFile(find, &found));
    EXPECT_TRUE(FindClose(find));
    // The first close ended the search, so the same handle is now refused.
    EXPECT_FALSE(FindClose(find));
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{std::string(kCp1252) + ".txt", "link.txt", "plain.txt"}));

    const HANDLE folder = FindFirstFile(Cp("aid?").c_str(), &found);
    ASSERT_NE(folder, INVALID_FIND_HANDLE);
    EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(FindNextFile(folder, &found));
    FindClose(folder);
    EXPECT_EQ(FindFirstFile(Cp("*.doc").c_str(), &found), INVALID_FIND_HANDLE);
    // A missing folder gives the same answer as a pattern that matches nothing.
    EXPECT_EQ(FindFirstFile(Cp("absent/*").c_str(), &found), INVALID_FIND_HANDLE);
}

// "?" stands for one character of the program's names, accented or not, and "[" is a
// character like any other: the pattern is matched in CP1252, as the names come back.
TEST_F(SystemNameTest, WildcardsMatchCharactersOfTheProgramsNames) {
    for (const char* name : {"Vid\xC3\xA9os.txt", "Videos.txt", "Vid\xE2\x82\xAC\x6Fs.txt", "a[1].txt"}) {
        std::ofstream(Utf(name)) << name;
    }
    const auto matches = [&](const std::string& pattern) {
        std::vector<std::string> names;
        WIN32_FIND_DATA found{};
        const HANDLE find = FindFirstFile(Cp(pattern).c_str(), &found);
        if (find != INVALID_FIND_HANDLE) {
            do {
                names.push_back(found.cFileName);
            } while (FindNextFile(find, &found));
            FindClose(find);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    // The euro sign is three bytes on disk and one in CP1252, so "?" covers it only when names are
    // converted before matching. Strings compare as unsigned bytes, which puts "e" before 0x80 and
    // 0xE9.
    EXPECT_EQ(matches("Vid?os.txt"),
              (std::vector<std::string>{"Videos.txt", "Vid\x80os.txt", "Vid\xE9os.txt"}));
    EXPECT_EQ(matches("Vid\xE9*"), (std::vector<std::string>{"Vid\xE9os.txt"}));
    // Read as a set, "[1]" would match "a1.txt" and miss this file.
    EXPECT_EQ(matches("a[1].*"), (std::vector<std::string>{"a[1].txt"}));
    // "?" needs a character to match, and no name has one after ".txt".
    EXPECT_EQ(matches("*s.txt?"), std::vector<std::string>{});
}

TEST_F(SystemNameTest, UniqueFilesAreNewAndPrivate) {
    std::string first;
    std::string second;
    const HFILE a = platform::CreateUniqueFile(Cp(kCp1252).c_str(), "setup", &first);
    EXPECT_EQ(a, HFILE_ERROR);  // the folder does not exist
    fs::create_directories(Utf(kUtf8));
    const HFILE b = platform::CreateUniqueFile(Cp(kCp1252).c_str(), "setup", &first);
    const HFILE c = platform::CreateUniqueFile(Cp(kCp1252).c_str(), "setup", &second);
    ASSERT_NE(b, HFILE_ERROR);
    ASSERT_NE(c, HFILE_ERROR);
    EXPECT_NE(first, second);
    // rfind with position 0 tests the start only: the name is in the program's spelling and begins
    // with a dot and the given prefix.
    EXPECT_EQ(first.rfind(Cp(kCp1252) + "/.setup-", 0), 0u);
    struct stat st {};
    ASSERT_TRUE(platform::StatName(first.c_str(), &st, false));
    // The mask drops the file type bits; what remains is read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    _lclose(b);
    _lclose(c);
}

TEST(UmaskTest, IsReadWithoutChangingIt) {
    // umask() can report the mask only by setting one, so the second read below would show a mask
    // altered by the first. The old mask is restored because the whole process shares it.
    const mode_t saved = ::umask(027);
    EXPECT_EQ(platform::CurrentUmask(), 027u);
    EXPECT_EQ(platform::CurrentUmask(), 027u);
    ::umask(saved);
}

}  // namespace

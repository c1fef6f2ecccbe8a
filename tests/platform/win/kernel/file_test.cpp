// Files by handle and by name, time stamps carried from one file to another, directories
// and disk space.
#include "platform/win/kernel/file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/platform/win/kernel/kernel_fixture.h"

namespace {

using kernel_test::ReadAll;

// Exercises the file calls against real files in a temporary directory that each test creates for
// itself and that is removed with the fixture. Handles flow from the open and create calls into
// reading, writing, seeking and time stamps, and must be closed by the test. Results are
// cross-checked by another route where possible: contents through ReadAll, times through stat, and
// disk space through a second call.
class FileTest : public ::testing::Test {
  protected:
    std::string Path(const char* name) const { return dir_.File(name); }
    kernel_test::TempDir dir_;
};

TEST_F(FileTest, CreateWriteSeekAndReadBack) {
    const HFILE out = _lcreat(Path("K7.TXT").c_str(), 0);
    ASSERT_NE(out, HFILE_ERROR);
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and "f" is one. The eight bytes are R, \xE9, f, the full stop, a space, K, 7 and the
    // newline.
    EXPECT_EQ(_lwrite(out,
                      "R\xE9"
                      "f. K7\n",
                      8),
              8u);
    EXPECT_EQ(_lclose(out), 0);
    // A closed handle must be refused, not closed twice with success.
    EXPECT_EQ(_lclose(out), HFILE_ERROR);

    const HFILE in = _lopen(Path("K7.TXT").c_str(), OF_READ);
    ASSERT_NE(in, HFILE_ERROR);
    char buffer[50000];
    EXPECT_EQ(_lread(in, buffer, sizeof buffer), 8u);  // a short read ends the copy loop
    EXPECT_EQ(_lread(in, buffer, sizeof buffer), 0u);
    // The last argument is the origin: 0 counts from the start, 2 from the end. Offset 2 skips R
    // and \xE9, so the next three bytes are "f. "; offset 0 from the end gives the file's size, 8.
    EXPECT_EQ(_llseek(in, 2, 0), 2);
    EXPECT_EQ(_lread(in, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "f. ");
    EXPECT_EQ(_llseek(in, 0, 2), 8);
    // _lwrite returns an unsigned count, so the error value has to be cast before it can be
    // compared.
    EXPECT_EQ(_lwrite(in, "x", 1), static_cast<UINT>(HFILE_ERROR));  // opened for reading only
    _lclose(in);
    EXPECT_EQ(_lopen(Path("MISSING").c_str(), OF_READ), HFILE_ERROR);
}

TEST_F(FileTest, CreatingTruncatesAndBackslashesAreSeparators) {
    kernel_test::WriteAll(Path("OLD.TXT"), "a longer old content");
    std::string windows = Path("OLD.TXT");
    std::replace(windows.begin(), windows.end(), '/', '\\');
    const HFILE file = _lcreat(windows.c_str(), 0);
    ASSERT_NE(file, HFILE_ERROR);
    _lwrite(file, "new", 3);
    _lclose(file);
    EXPECT_EQ(ReadAll(Path("OLD.TXT")), "new");
}

TEST_F(FileTest, OpenFileTestsParsesCreatesAndDeletes) {
    OFSTRUCT info;
    EXPECT_EQ(OpenFile(Path("SETUP.INI").c_str(), &info, OF_EXIST), HFILE_ERROR);
    // The reason for a failure is left in the structure as an errno value, and a later success
    // resets it to 0.
    EXPECT_EQ(info.nErrCode, ENOENT);
    const HFILE created = OpenFile(Path("SETUP.INI").c_str(), &info, OF_CREATE);
    ASSERT_NE(created, HFILE_ERROR);
    EXPECT_EQ(_lwrite(created, "[Application]\n", 14), 14u);
    _lclose(created);
    EXPECT_STREQ(info.szPathName, Path("SETUP.INI").c_str());
    EXPECT_EQ(info.nErrCode, 0);
    // Success is any value from 0 up, since HFILE_ERROR is the only result that means failure
    // here.
    EXPECT_GE(OpenFile(Path("SETUP.INI").c_str(), &info, OF_EXIST), 0);

    // Parsing only fills in the path: the file need not exist, and a relative name comes back as
    // an absolute one.
    EXPECT_EQ(OpenFile("relative/name.txt", &info, OF_PARSE), 0);
    EXPECT_EQ(std::string(info.szPathName).substr(0, 1), "/");
    EXPECT_NE(std::string(info.szPathName).find("/relative/name.txt"), std::string::npos);

    EXPECT_GE(OpenFile(Path("SETUP.INI").c_str(), &info, OF_DELETE), 0);
    // The structure is optional: with a null pointer the result alone tells that the file is gone.
    EXPECT_EQ(OpenFile(Path("SETUP.INI").c_str(), nullptr, OF_EXIST), HFILE_ERROR);
    // The path is 301 characters long, and the refusal must be reported through the structure
    // rather than by cutting the name.
    EXPECT_EQ(OpenFile(("/" + std::string(300, 'x')).c_str(), &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ENAMETOOLONG);
}

TEST_F(FileTest, TargetTakesTheSourcesDateAndTime) {
    kernel_test::WriteAll(Path("SRC"), "s");
    kernel_test::WriteAll(Path("DST"), "d");
    const HFILE source = _lopen(Path("SRC").c_str(), OF_READ);
    const HFILE target = _lopen(Path("DST").c_str(), OF_WRITE);
    // A FILETIME is one 64-bit count of 100-nanosecond steps since 1601, stored as low half, then
    // high half.
    const FILETIME old{0xD53E8000u, 0x01A8E79Fu};  // some day in 1995
    ASSERT_TRUE(SetFileTime(source, nullptr, &old, &old));

    FILETIME written{};
    ASSERT_TRUE(GetFileTime(source, nullptr, nullptr, &written));
    EXPECT_EQ(written.dwLowDateTime, old.dwLowDateTime);
    EXPECT_EQ(written.dwHighDateTime, old.dwHighDateTime);
    // Null pointers leave the other times out of the call, so only the last-write time is carried
    // over.
    ASSERT_TRUE(SetFileTime(target, nullptr, nullptr, &written));
    struct stat s {
    }, t{};
    // stat reads the times without going through the functions under test, and the nanoseconds
    // show that the copy loses no fraction of a second.
    stat(Path("SRC").c_str(), &s);
    stat(Path("DST").c_str(), &t);
    EXPECT_EQ(t.st_mtim.tv_sec, s.st_mtim.tv_sec);
    EXPECT_EQ(t.st_mtim.tv_nsec, s.st_mtim.tv_nsec);

    unsigned date = 0, time = 0;
    // The date packs years since 1980, month and day: 15, 6 and 30 give 7680 + 192 + 30 = 7902.
    // The time packs hours, minutes and seconds halved, so 10 stands for 20 seconds and odd
    // seconds cannot be expressed.
    ASSERT_EQ(_dos_setftime(target, (15u << 9) | (6u << 5) | 30u, (13u << 11) | (45u << 5) | 10u), 0u);
    ASSERT_EQ(_dos_getftime(target, &date, &time), 0u);
    EXPECT_EQ(date, (15u << 9) | (6u << 5) | 30u);    // 30 June 1995
    EXPECT_EQ(time, (13u << 11) | (45u << 5) | 10u);  // 13:45:20
    _lclose(source);
    _lclose(target);
    // Both families refuse a closed handle, but signal it differently: FALSE from GetFileTime, a
    // nonzero code from _dos_getftime.
    EXPECT_FALSE(GetFileTime(source, nullptr, nullptr, &written));
    EXPECT_NE(_dos_getftime(source, &date, &time), 0u);
}

TEST_F(FileTest, DirectoriesAndTheSpaceOfTheirDisk) {
    EXPECT_EQ(_mkdir(Path("BOBX").c_str()), 0);
    EXPECT_EQ(_mkdir(Path("BOBX").c_str()), -1);
    EXPECT_EQ(errno, EEXIST);
    // Only the last directory of a path is created; a missing parent makes the call fail.
    EXPECT_EQ(_mkdir(Path("no/parent").c_str()), -1);

    std::uint64_t available = 0, total = 0, free = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx(Path("BOBX").c_str(), &available, &total, &free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(available, free);
    EXPECT_LE(free, total);
    std::uint64_t notYetMade = 0;
    // Space can be asked for a directory still to be created. The 64 MiB tolerance allows for
    // other programs writing to the disk between the two calls.
    ASSERT_TRUE(GetDiskFreeSpaceEx(Path("BOBX/not/yet/made/").c_str(), &notYetMade, nullptr, nullptr));
    EXPECT_NEAR(static_cast<double>(notYetMade), static_cast<double>(available), 64.0 * 1024 * 1024);

    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    ASSERT_TRUE(GetDiskFreeSpace(Path("BOBX").c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                                 &totalClusters));
    // The first factor is widened so that the whole product is computed in 64 bits; in 32 bits it
    // would wrap from 4 GiB on.
    const std::uint64_t product = std::uint64_t{freeClusters} * sectorsPerCluster * bytesPerSector;
    EXPECT_NEAR(static_cast<double>(product), static_cast<double>(available), 64.0 * 1024 * 1024);
    EXPECT_FALSE(GetDiskFreeSpaceEx(nullptr, &available, nullptr, nullptr));
}

}  // namespace

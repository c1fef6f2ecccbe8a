// Profile files: reads and writes of a file with several sections, repeated names and an
// unreadable line, and the platform's own WIN.INI.
#include "platform/win/kernel/profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/platform/win/kernel/kernel_fixture.h"

namespace {

using kernel_test::ReadAll;

class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        original_ = ReadAll(kernel_test::FixturesDir() + "/kernel/several.ini");
        ASSERT_FALSE(original_.empty());
        kernel_test::WriteAll(file_, original_);
    }

    std::string Read(LPCSTR section, LPCSTR key, int size = 256) {
        std::string buffer(size, '\x7F');
        const int length =
            GetPrivateProfileString(section, key, "(none)", buffer.data(), size, file_.c_str());
        last_ = length;
        return buffer.substr(0, key == nullptr || section == nullptr ? length + 1 : length);
    }
    BOOL Write(LPCSTR section, LPCSTR key, LPCSTR value) {
        return WritePrivateProfileString(section, key, value, file_.c_str());
    }
    std::string Text() const { return ReadAll(file_); }
    // The original file with one piece of text replaced.
    std::string OriginalWith(const std::string& from, const std::string& to) const {
        std::string text = original_;
        text.replace(text.find(from), from.size(), to);
        return text;
    }

    kernel_test::TempDir dir_;
    std::string file_ = dir_.File("BOBX.INI");
    std::string original_;
    int last_ = 0;
};

TEST_F(ProfileTest, ReadsFollowTheFirstMatchWithoutRegardToCase) {
    EXPECT_EQ(Read("LISTES",
                   "R\xC9"
                   "F. K7 [LISTE]"),
              "10,20,300,200,0,1,0.25,0");                                // É folds to é
    EXPECT_EQ(Read("Listes", "films [liste]"), "5,5,100,100,3,0,0.5,1");  // blanks and quotes go
    EXPECT_EQ(Read("Listes", "Genres"), "(none)");  // only in the second [listes], which is never read
    EXPECT_EQ(Read("Listes", "this line is not readable"), "(none)");
    EXPECT_EQ(Read("Nowhere", "stray"), "(none)");
    EXPECT_EQ(Read("FILES", "bobx.exe"), "Programme, Y, Y");
    EXPECT_EQ(Read("Listes", "Films [Liste]", 6), "5,5,1");  // cut to the buffer
    EXPECT_EQ(last_, 5);
    EXPECT_EQ(GetPrivateProfileString("x", "y", nullptr, nullptr, 0, file_.c_str()), 0);
}

TEST_F(ProfileTest, KeyAndSectionListsNameEachOnceInFileOrder) {
    EXPECT_EQ(Read("files", nullptr), std::string("BOBX.EXE\0bobinot.dbd\0\0", 22));
    EXPECT_EQ(last_, 21);
    EXPECT_EQ(Read(nullptr, nullptr), std::string("Listes\0FILES\0\0", 14));
    EXPECT_EQ(Read("files", nullptr, 12).substr(0, 10), std::string("BOBX.EXE\0\0", 10));  // cut after a name
    EXPECT_EQ(last_, 10);  // size - 2 tells that the list was cut
    EXPECT_EQ(Read("Nowhere", nullptr), std::string("\0", 1));
}

TEST_F(ProfileTest, NumbersTakeTheLeadingDigits) {
    kernel_test::WriteAll(file_, "[n]\nplain=42\nsuffix=17px\nnegative=-3\nword=abc\n");
    EXPECT_EQ(GetPrivateProfileInt("N", "plain", 7, file_.c_str()), 42u);
    EXPECT_EQ(GetPrivateProfileInt("n", "suffix", 7, file_.c_str()), 17u);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("n", "negative", 7, file_.c_str())), -3);
    EXPECT_EQ(GetPrivateProfileInt("n", "word", 7, file_.c_str()), 0u);
    EXPECT_EQ(GetPrivateProfileInt("n", "missing", 7, file_.c_str()), 7u);
}

TEST_F(ProfileTest, ReplacingAValueKeepsEveryOtherByte) {
    ASSERT_TRUE(Write("listes", "Films [Liste]", "1,2,3,4,5,6,0.25,2"));
    EXPECT_EQ(Text(), OriginalWith("  Films [Liste]  =  \"5,5,100,100,3,0,0.5,1\"  \r\n",
                                   "Films [Liste]=1,2,3,4,5,6,0.25,2\r\n"));
}

TEST_F(ProfileTest, NewKeysGoAtTheEndOfTheirSectionAndNewSectionsAtTheEnd) {
    ASSERT_TRUE(Write("Listes", "Acteurs", "1,1,1,1,0,0,0.25,0"));
    ASSERT_TRUE(Write("windows", "device", "PDF,pdf,CUPS"));
    EXPECT_EQ(Text(), OriginalWith("Films [Liste]=shadowed\r\n",
                                   "Films [Liste]=shadowed\r\nActeurs=1,1,1,1,0,0,0.25,0\r\n") +
                          "\r\n[windows]\r\ndevice=PDF,pdf,CUPS\r\n");
}

TEST_F(ProfileTest, RemovingKeysAndSections) {
    ASSERT_TRUE(Write("FILES", "bobx.exe", nullptr));  // both lines of that key
    EXPECT_EQ(Read("FILES", nullptr), std::string("bobinot.dbd\0\0", 13));
    ASSERT_TRUE(Write("listes", nullptr, nullptr));  // the first [Listes] only
    EXPECT_EQ(Read("Listes", "Genres"), "shadowed section");
    EXPECT_NE(Text().find("stray=before any section"), std::string::npos);
}

TEST_F(ProfileTest, RefusedWritesLeaveTheFileAsItWas) {
    EXPECT_FALSE(Write("Listes", "Films [Liste]", "1\r\n[windows]\r\ndevice=evil"));
    EXPECT_FALSE(Write("Listes", "a=b", "1"));
    EXPECT_FALSE(Write("Listes", ";comment", "1"));
    EXPECT_FALSE(Write("Lis]tes", "a", "1"));
    EXPECT_FALSE(Write(nullptr, "a", "1"));
    EXPECT_EQ(Text(), original_);
    EXPECT_FALSE(WritePrivateProfileString("a", "b", "c", dir_.File("no/such/dir/x.ini").c_str()));
}

TEST_F(ProfileTest, NewFileUsesPlainLineEndingsAndBackslashesArePathSeparators) {
    std::string windowsStyle = dir_.File("NEW.INI");
    std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
    ASSERT_TRUE(WritePrivateProfileString("Application", "Name", "Bobinex", windowsStyle.c_str()));
    EXPECT_EQ(ReadAll(dir_.File("NEW.INI")), "[Application]\nName=Bobinex\n");
}

TEST_F(ProfileTest, WritingThroughALinkChangesTheFileItNames) {
    const std::string link = dir_.File("LINK.INI");
    ASSERT_EQ(symlink(file_.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WritePrivateProfileString("Listes", "Genres", "1,2,3,4,0,0,0.25,0", link.c_str()));
    EXPECT_EQ(Read("Listes", "Genres"), "1,2,3,4,0,0,0.25,0");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// The program names files in CP1252: the profile is the file of the name's UTF-8 spelling.
TEST_F(ProfileTest, AnAccentedPathNamesTheFileOfItsUtf8Spelling) {
    ASSERT_EQ(mkdir(dir_.File("Vid\xC3\xA9os").c_str(), 0755), 0);  // "Vidéos" as the system spells it
    const std::string file = dir_.path() + "/Vid\xE9os/BOBX.INI";  // as the program does
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "\xE9t\xE9", file.c_str()));
    EXPECT_EQ(ReadAll(dir_.File("Vid\xC3\xA9os/BOBX.INI")), "[s]\nk=\xE9t\xE9\n");
    char value[16];
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", value, sizeof value, file.c_str()), 3);
    EXPECT_STREQ(value, "\xE9t\xE9");
}

// A directory where a profile should be threw out of the reader and ended the program.
TEST_F(ProfileTest, ADirectoryReadsAsAnEmptyProfile) {
    const std::string folder = dir_.File("FOLDER.INI");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    char buffer[16] = "x";
    EXPECT_EQ(GetPrivateProfileString("a", "b", "none", buffer, sizeof buffer, folder.c_str()), 4);
    EXPECT_STREQ(buffer, "none");
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, folder.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileInt("a", "b", 7, folder.c_str()), 7u);
    EXPECT_FALSE(WritePrivateProfileString("a", "b", "c", folder.c_str()));
}

// A line of 200 MB cost 980 MB on every call: a line over 64 KiB is skipped (the lines
// around it read as usual), and a write leaves such a file alone rather than drop it.
TEST_F(ProfileTest, AnOverlongLineIsSkippedAndTheFileNotRewritten) {
    const std::string text = "[s]\nbefore=1\nlong=" + std::string(70 * 1024, 'x') + "\nafter=2\n";
    kernel_test::WriteAll(file_, text);
    EXPECT_EQ(Read("s", "before"), "1");
    EXPECT_EQ(Read("s", "after"), "2");
    EXPECT_EQ(Read("s", "long"), "(none)");
    EXPECT_EQ(Read("s", nullptr), std::string("before\0after\0", 14));
    EXPECT_FALSE(Write("s", "new", "3"));
    EXPECT_EQ(Text(), text);
    // A line of exactly 64 KiB is still read.
    kernel_test::WriteAll(file_, "[s]\nk=" + std::string(64 * 1024 - 2, 'y') + "\n");
    EXPECT_EQ(Read("s", "k", 70 * 1024).size(), 64u * 1024 - 2);
}

TEST_F(ProfileTest, CarriageReturnsAloneEndLinesAndAreKeptByWrites) {
    kernel_test::WriteAll(file_, "[s]\rone=1\rtwo=2\r[t]\rthree=3\r");
    EXPECT_EQ(Read("s", "two"), "2");
    EXPECT_EQ(Read("t", "three"), "3");
    ASSERT_TRUE(Write("s", "one", "un"));
    EXPECT_EQ(Text(), "[s]\rone=un\rtwo=2\r[t]\rthree=3\r");
}

// Reads keep an index of the file while it stays the same: a change from outside, even
// of the same length, is seen at the next read.
TEST_F(ProfileTest, AFileChangedFromOutsideIsReadAgain) {
    kernel_test::WriteAll(file_, "[s]\nk=a\n");
    EXPECT_EQ(Read("s", "k"), "a");
    kernel_test::WriteAll(file_, "[s]\nk=b\n");
    EXPECT_EQ(Read("s", "k"), "b");
    ASSERT_TRUE(Write("s", "k", "c"));
    EXPECT_EQ(Read("s", "k"), "c");
}

// WIN.INI in the configuration directory, also where that directory's path has accents
// (the system's UTF-8 spelling, which must not be converted a second time).
class PlatformProfileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PlatformProfileTest, WinIniLivesInTheConfigurationDirectory) {
    kernel_test::TempDir temp;
    const std::string config = temp.path() + GetParam();
    ASSERT_EQ(mkdir(config.c_str(), 0755), 0);
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(platform::PlatformProfilePath(), config + "/bobinex/WIN.INI");
    ASSERT_TRUE(WriteProfileString("windows", "device", "HP LaserJet,hppcl,LPT1:"));
    EXPECT_TRUE(std::filesystem::is_regular_file(config + "/bobinex/WIN.INI"));
    char device[101];
    EXPECT_EQ(GetProfileString("Windows", "DEVICE", ",,,", device, sizeof device), 23);
    EXPECT_STREQ(device, "HP LaserJet,hppcl,LPT1:");
    EXPECT_EQ(GetProfileInt("windows", "missing", 7), 7u);
    EXPECT_EQ(GetPrivateProfileString("windows", "device", "", device, sizeof device, "win.ini"), 0)
        << "names compare by case in the file system";
    EXPECT_EQ(GetPrivateProfileString("windows", "device", "", device, sizeof device, "WIN.INI"), 23);
    // GetProfileValue reads the whole value, whatever its length against the buffer it starts with.
    for (const std::size_t length : {254, 255, 256, 1023, 1024, 5000}) {
        const std::string long_value(length, 'x');
        ASSERT_TRUE(WriteProfileString("windows", "long", long_value.c_str()));
        EXPECT_EQ(platform::GetProfileValue("windows", "long", ""), long_value) << length;
    }
    EXPECT_EQ(platform::GetProfileValue("windows", "device", ",,,"), "HP LaserJet,hppcl,LPT1:");
    EXPECT_EQ(platform::GetProfileValue("windows", "missing", ",,,"), ",,,");
    if (saved != nullptr) {
        setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, PlatformProfileTest,
                         ::testing::Values("/config", "/Vid\xC3\xA9os \xC5\x93uvre"));  // "Vidéos œuvre"

}  // namespace

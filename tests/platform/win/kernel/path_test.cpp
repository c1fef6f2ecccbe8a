// Path splitting and joining with this platform's drive rule.
#include "platform/win/kernel/path.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// One case: a path and the four parts expected from it. Joined in order, the parts give the path
// back with forward slashes, and a part the path lacks is an empty string, not null.
struct Split {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its path.
void PrintTo(const Split& s, std::ostream* out) {
    *out << s.path;
}

class SplitPathTest : public ::testing::TestWithParam<Split> {};

TEST_P(SplitPathTest, SplitsIntoPartsThatRebuildThePath) {
    const Split& s = GetParam();
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(s.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, s.drive);
    EXPECT_STREQ(dir, s.dir);
    EXPECT_STREQ(fname, s.fname);
    EXPECT_STREQ(ext, s.ext);
    char rebuilt[_MAX_PATH];
    _makepath(rebuilt, drive, dir, fname, ext);
    // The input itself would not do here: "\\home\\jo\\BOBX\\" splits into "/" and
    // "home/jo/BOBX/", so its backslashes come back as slashes.
    EXPECT_EQ(rebuilt, platform::NormalizePath(s.path));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPathTest,
    ::testing::Values(Split{"/opt/bobinex/bobx", "/", "opt/bobinex/", "bobx", ""},
                      Split{"/opt/bobinex/BOBX.INI", "/", "opt/bobinex/", "BOBX", ".INI"},
                      Split{"\\home\\jo\\BOBX\\", "/", "home/jo/BOBX/", "",
                            ""},  // a directory typed by a user
                      Split{"/SETUP.INI", "/", "", "SETUP", ".INI"}, Split{"/", "/", "", "", ""},
                      Split{"BOBX\\", "", "BOBX/", "", ""},  // relative: no drive
                      Split{"film.tar.gz", "", "", "film.tar", ".gz"},
                      Split{"/home/jo/.profile", "/", "home/jo/", ".profile", ""},
                      Split{"/a.b/c", "/", "a.b/", "c", ""}, Split{"..", "", "", "..", ""},
                      Split{"", "", "", "", ""}));

TEST(PathTest, MakepathAddsTheSeparatorsAPartLacks) {
    char path[_MAX_PATH];
    // The directory lacks its final separator and the extension its dot.
    _makepath(path, "/", "opt\\bobinex", "BOBX", "INI");
    EXPECT_STREQ(path, "/opt/bobinex/BOBX.INI");
    _makepath(path, nullptr, nullptr, "name", nullptr);
    EXPECT_STREQ(path, "name");
}

TEST(PathTest, SizedFormsRefuseWhatDoesNotFit) {
    char drive[3] = "x", dir[8] = "x", fname[8] = "x", ext[8] = "x";
    // "a/very/long/dir/" needs 17 bytes with its zero and dir has 8. The drive would fit, yet it
    // is emptied too.
    EXPECT_EQ(_splitpath_s("/a/very/long/dir/f.c", drive, 3, dir, 8, fname, 8, ext, 8), ERANGE);
    EXPECT_STREQ(dir, "");
    EXPECT_STREQ(drive, "");
    // A null buffer of size 0 skips that part without an error.
    EXPECT_EQ(_splitpath_s("/ab/f.c", drive, 3, dir, 8, nullptr, 0, ext, 8), 0);
    EXPECT_STREQ(dir, "ab/");
    EXPECT_STREQ(ext, ".c");
    EXPECT_EQ(_splitpath_s(nullptr, drive, 3, dir, 8, fname, 8, ext, 8), EINVAL);

    char small[8];
    // "/opt/BOBX.INI" takes 14 bytes with its zero; "/o/B.I" below takes 7 and fits.
    EXPECT_EQ(_makepath_s(small, sizeof small, "/", "opt/", "BOBX", ".INI"), ERANGE);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(_makepath_s(small, sizeof small, "/", "o", "B", "I"), 0);
    EXPECT_STREQ(small, "/o/B.I");

    char cut[_MAX_DIR];
    // The form without sizes cuts a long part to its _MAX_ limit instead of reporting an error.
    _splitpath(("/" + std::string(300, 'd') + "/f").c_str(), nullptr, cut, nullptr, nullptr);
    EXPECT_EQ(std::string(cut).size(), static_cast<std::size_t>(_MAX_DIR - 1));
}

}  // namespace

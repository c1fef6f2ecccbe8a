// Reading SZDD files: names, expansion through LZCopy, and what must fail.
#include "platform/lzexpand/lzexpand.h"

#include "platform/lzexpand/szdd_writer.h"
#include "platform/win/kernel/module.h"
#include "tests/platform/lzexpand/lz_test_files.h"
#include "tests/support/terminal_open.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <mspack.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace {

using lztest::Bytes;

// Each test works in a directory of its own: WriteCompressed puts an SZDD file there, and Expand
// and ExpandedName take it through the LZ calls by full path. Both helpers fold a failure into
// their result, so a single comparison covers the success value and the error code alike. The
// parameterized fixtures below derive from this class and add only their table of cases.
class LzExpandTest : public ::testing::Test {
  protected:
    // A stored character of 0 means that the header records none; expansion then drops a final
    // underscore instead of replacing it.
    void WriteCompressed(const std::string& name, const Bytes& data, unsigned char stored = 0) {
        dir_.Write(name, lzexpand::CompressSzdd(data, stored));
    }

    // LZOpenFile + LZCopy into `target`: the copy's result, or the failed open's.
    LONG Expand(const std::string& source, const std::string& target) {
        OFSTRUCT of{};
        HFILE from = LZOpenFile(dir_.Path(source).c_str(), &of, OF_READ);
        // Handles are never negative and the LZERROR codes are, so the sign tells them apart. The
        // return comes before the target is created, so a refused source leaves no new file.
        if (from < 0) {
            return from;
        }
        HFILE to = LZOpenFile(dir_.Path(target).c_str(), &of, OF_CREATE);
        LONG copied = LZCopy(from, to);
        LZClose(from);
        LZClose(to);
        return copied;
    }

    // A failure becomes text, for example "error -1", so that names and codes can be compared as
    // strings.
    std::string ExpandedName(const std::string& name) {
        // Expansion replaces the last character or drops it, so the result is never longer than
        // the source path; the extra byte is for the terminating null.
        std::vector<char> buffer(dir_.Path(name).size() + 1);
        INT status = GetExpandedName(dir_.Path(name).c_str(), buffer.data());
        // The test is against TRUE itself, because the negative error codes would count as true
        // too.
        return status == TRUE ? std::string(buffer.data()) : "error " + std::to_string(status);
    }

    lztest::TempDir dir_;
};

// Our writer's output, read back by our reader, by libmspack's own I/O and by msexpand.
struct Sample {
    const char* name;
    // A function rather than the bytes themselves, so the data is built when its test runs and not
    // when the table is registered.
    std::function<Bytes()> make;
    friend void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one inherited from the fixture.
class LzRoundTripTest : public LzExpandTest, public ::testing::WithParamInterface<Sample> {};

TEST_P(LzRoundTripTest, OurOutputReadsBackEverywhere) {
    const Bytes data = GetParam().make();
    WriteCompressed("sample.da_", data, 't');

    // LZCopy returns the expanded size, so the Empty sample expects 0, which is a success and not
    // an error code.
    EXPECT_EQ(Expand("sample.da_", "ours.out"), static_cast<LONG>(data.size()));
    EXPECT_EQ(dir_.Read("ours.out"), data);

    // A null system makes libmspack use its own file functions, so nothing of our reader takes
    // part in this check.
    msszdd_decompressor* mspack = mspack_create_szdd_decompressor(nullptr);
    EXPECT_EQ(mspack->decompress(mspack, dir_.Path("sample.da_").c_str(), dir_.Path("mspack.out").c_str()),
              MSPACK_ERR_OK);
    mspack_destroy_szdd_decompressor(mspack);
    EXPECT_EQ(dir_.Read("mspack.out"), data);

    // Shell redirection fixes both file names, so the stored character has no say in where the
    // output goes.
    ASSERT_EQ(dir_.Run("msexpand < sample.da_ > msexpand.out"), 0);
    EXPECT_EQ(dir_.Read("msexpand.out"), data);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Random bytes offer practically no nearer match, so when such a block is repeated at once its
// second copy can only be matched a whole block back: 4095 bytes for this one, 4096 for the next.
const Bytes kFar = lztest::Random(4095);
const Bytes kJustTooFar = lztest::Random(4096);

INSTANTIATE_TEST_SUITE_P(
    Samples, LzRoundTripTest,
    ::testing::Values(
        Sample{"Empty", [] { return Bytes(); }}, Sample{"OneByte", [] { return lztest::FromString("x"); }},
        Sample{"Text", [] { return lztest::Text(30000); }},
        Sample{"Random", [] { return lztest::Random(20000); }},
        Sample{"Run", [] { return Bytes(10000, 'a'); }},
        // Matches reaching into the blanks the window starts with.
        Sample{
            "LeadingBlanks",
            [] {
                // The first 40 blanks can be matched before any data has been written. The later
                // 5000 are more than the 4096 bytes of the window, so that run overwrites all of
                // its earlier contents.
                return Concat({Bytes(40, ' '), lztest::FromString("abc"), Bytes(5000, ' '), Bytes(3, 'z')});
            }},
        // A repeat at the largest distance the ring allows, and one just beyond it.
        Sample{"WindowEdge",
               [] {
                   return Concat({kFar, kFar, kJustTooFar, kJustTooFar});
               }},
        // Several coding blocks, and history dropped along the way.
        Sample{"SeveralBlocks",
               [] {
                   // This makes 650000 bytes. The second text starts 350000 bytes after the first,
                   // far outside the window, so it cannot be coded as a match into the first one.
                   return Concat({lztest::Text(300000), lztest::Random(50000), lztest::Text(300000)});
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LzExpandTest, MscompressOutputExpandsUnderTheNameWithoutUnderscore) {
    const Bytes data = lztest::Text(5000);
    dir_.Write("notes.txt", data);
    // The input is moved away so that notes.txt is free again: what is read back at the end can
    // only come from the expansion.
    ASSERT_EQ(dir_.Run("mscompress notes.txt && mv notes.txt original"), 0);

    EXPECT_EQ(ExpandedName("notes.txt_"), dir_.Path("notes.txt"));
    EXPECT_EQ(Expand("notes.txt_", "notes.txt"), static_cast<LONG>(data.size()));
    EXPECT_EQ(dir_.Read("notes.txt"), data);
}

// One compressed name with its header character, and the name that must come out of the two.
struct NameCase {
    const char* compressed;
    unsigned char stored;
    const char* expanded;  // relative to the test directory; "error N" for a failure
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.compressed; }
};

class LzExpandedNameTest : public LzExpandTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LzExpandedNameTest, StoredCharacterOrFinalUnderscoreGivesTheName) {
    const NameCase& c = GetParam();
    std::filesystem::create_directories(dir_.Path("sub"));
    WriteCompressed(c.compressed, lztest::FromString("contents"), c.stored);
    // Entries that start with "error" are compared as they stand and the others get the directory
    // in front, as GetExpandedName answers with the whole path. No expected file name may
    // therefore begin with "error".
    const std::string expected =
        std::string(c.expanded).starts_with("error") ? c.expanded : dir_.Path(c.expanded);
    EXPECT_EQ(ExpandedName(c.compressed), expected);
}

// A stored character takes the place of the underscore, so "a.tx_" with 't' gives "a.txt". With 0
// only one underscore goes: "notes__" gives "notes_", and "plain" stays as it is. The last two
// cases would leave the names ".." and an empty one.
INSTANTIATE_TEST_SUITE_P(Names, LzExpandedNameTest,
                         ::testing::Values(NameCase{"a.tx_", 't', "a.txt"}, NameCase{"bob_", 'x', "bobx"},
                                           NameCase{"sub/help.hl_", 'p', "sub/help.hlp"},
                                           NameCase{"data.bin_", 0, "data.bin"},  // as mscompress writes
                                           NameCase{"notes__", 0, "notes_"},  // a name ending in "_" already
                                           NameCase{"plain", 0, "plain"},
                                           // Stored characters that would make the name a path of its own.
                                           NameCase{"evil_", '/', "error -7"},
                                           NameCase{"dots_", '\\', "error -7"},
                                           NameCase{"._", '.', "error -7"}, NameCase{"_", 0, "error -7"}));

// The file is written with a slash and asked for with a backslash. The answer comes back with a
// slash, so the caller can use it on disk as it is.
TEST_F(LzExpandTest, BackslashesInTheSourcePathAreSeparators) {
    std::filesystem::create_directories(dir_.Path("sub"));
    WriteCompressed("sub/a.tx_", lztest::FromString("contents"), 't');
    std::vector<char> buffer(dir_.Path("sub\\a.tx_").size() + 1);
    ASSERT_EQ(GetExpandedName(dir_.Path("sub\\a.tx_").c_str(), buffer.data()), TRUE);
    EXPECT_EQ(std::string(buffer.data()), dir_.Path("sub/a.txt"));
}

TEST_F(LzExpandTest, MissingFileAndOtherFormatsAreRefused) {
    EXPECT_EQ(ExpandedName("missing_"), "error -1");
    OFSTRUCT of{};
    // The OFSTRUCT is filled in on failure too: nErrCode holds the errno value and szPathName the
    // path that was asked for.
    EXPECT_EQ(LZOpenFile(dir_.Path("missing_").c_str(), &of, OF_READ), LZERROR_BADINHANDLE);
    EXPECT_EQ(of.nErrCode, ENOENT);
    EXPECT_EQ(std::string(of.szPathName), dir_.Path("missing_"));

    // A final underscore does not make a file compressed; the contents decide, and plain text is
    // refused by both calls.
    dir_.Write("plain.tx_", lztest::Text(500));
    EXPECT_EQ(ExpandedName("plain.tx_"), "error -3");
    EXPECT_EQ(LZOpenFile(dir_.Path("plain.tx_").c_str(), &of, OF_READ), LZERROR_READ);
}

// A damaged source must never pass for a success.
struct Damage {
    const char* name;
    // Changes the compressed bytes in place before they are written to disk.
    std::function<void(Bytes&)> apply;
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class LzDamagedSourceTest : public LzExpandTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(LzDamagedSourceTest, CopyFails) {
    Bytes compressed = lzexpand::CompressSzdd(lztest::Text(20000), 't');
    GetParam().apply(compressed);
    dir_.Write("damaged.tx_", compressed);
    // Expand returns the failed open's code or the copy's, so this holds whichever of the two
    // steps notices the damage.
    EXPECT_EQ(Expand("damaged.tx_", "out"), LZERROR_READ);
}

// Adds delta to the expanded length, which the header keeps in bytes 10 to 13, lowest byte first.
// The file must hold at least those 14 bytes. For 20000, or 0x4E20, a delta of 1 turns the bytes
// 20 4E 00 00 into 21 4E 00 00.
void AddToLength(Bytes& file, int delta) {
    std::uint32_t length = file[10] | (file[11] << 8) | (file[12] << 16) | (file[13] << 24);
    // The sum is modulo 2^32, so a converted negative delta subtracts: 20000 and -1 give 19999.
    length += static_cast<std::uint32_t>(delta);
    for (int i = 0; i < 4; ++i) {
        file[10 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
}

// The cuts leave the header's 20000 in place with too little data behind it, and the two length
// cases leave the data whole with a header that is off by one. The copy has to compare the two in
// both directions.
INSTANTIATE_TEST_SUITE_P(Damages, LzDamagedSourceTest,
                         ::testing::Values(Damage{"HeaderOnly",
                                                  [](Bytes& f) { f.resize(lzexpand::kSzddHeaderSize); }},
                                           Damage{"CutInTheMiddle", [](Bytes& f) { f.resize(f.size() / 2); }},
                                           Damage{"LastByteMissing", [](Bytes& f) { f.pop_back(); }},
                                           Damage{"TrailingGarbage",
                                                  [](Bytes& f) {
                                                      // Everything before these bytes is intact, so the
                                                      // failure can only come from checking what follows
                                                      // the last coded item.
                                                      f.insert(f.end(), {0xFF, 'x', 'y'});
                                                  }},
                                           Damage{"LengthTooLarge", [](Bytes& f) { AddToLength(f, 1); }},
                                           Damage{"LengthTooSmall", [](Bytes& f) { AddToLength(f, -1); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// What mscompress writes for an empty file: a header of length 0 and a stray literal. The
// header says empty, and msexpand's one-byte result is its own fault.
TEST_F(LzExpandTest, MscompressEmptyFileIsTheEmptyFile) {
    // A genuine header is borrowed: 20000 bytes are compressed, all but the header is cut off, and
    // 20000 is taken from the length, leaving 0.
    Bytes compressed = lzexpand::CompressSzdd(lztest::Text(20000), 't');
    compressed.resize(lzexpand::kSzddHeaderSize);
    AddToLength(compressed, -20000);
    // The lowest bit of 0x01 announces one literal, and 0x00 is that literal. Extra bytes are
    // accepted here but fail the copy in the TrailingGarbage case, so the two tests together mark
    // where the tolerance ends.
    compressed.insert(compressed.end(), {0x01, 0x00});
    dir_.Write("empty.tx_", compressed);
    EXPECT_EQ(Expand("empty.tx_", "out"), 0);
    EXPECT_TRUE(dir_.Read("out").empty());
}

// Program names are CP1252; on disk they are UTF-8. The length of the expanded data is
// what LZSeek gives at the end.
TEST_F(LzExpandTest, Cp1252NamesReachTheirUtf8Files) {
    // The accented letters take two bytes each on disk and the euro sign three, against one byte
    // each in the program's name: C3 A9 here is E9 there. A hex escape runs on over any hex digits
    // after it, so each one must be followed by another escape or by a character that is not a hex
    // digit.
    WriteCompressed("Vid\xC3\xA9os \xC5\x93uvre \xE2\x82\xAC.tx_", lztest::Text(700), 't');
    const std::string source = dir_.Path("Vid\xE9os \x9Cuvre \x80.tx_");
    std::vector<char> buffer(source.size() + 1);
    ASSERT_EQ(GetExpandedName(source.c_str(), buffer.data()), TRUE);
    EXPECT_EQ(std::string(buffer.data()), dir_.Path("Vid\xE9os \x9Cuvre \x80.txt"));
    OFSTRUCT of{};
    const HFILE in = LZOpenFile(source.c_str(), &of, OF_READ);
    // Handles of compressed sources start at LZ_MIN_HANDLE, while a target's handle need only be
    // non-negative.
    ASSERT_GE(in, LZ_MIN_HANDLE);
    EXPECT_EQ(std::string(of.szPathName), source);
    // Origin 2 counts from the end, 1 from the current position and 0 from the start: the end is
    // 700, 100 back from there is 600, and -1 from the start lies before the file.
    EXPECT_EQ(LZSeek(in, 0, 2), 700);
    EXPECT_EQ(LZSeek(in, -100, 1), 600);
    EXPECT_EQ(LZSeek(in, -1, 0), LZERROR_BADVALUE);
    const HFILE out = LZOpenFile(buffer.data(), &of, OF_CREATE);
    ASSERT_GE(out, 0);
    // The position was left at 600, yet all 700 bytes are copied: LZCopy does not start from where
    // LZSeek stopped.
    EXPECT_EQ(LZCopy(in, out), 700);
    LZClose(in);
    LZClose(out);
    EXPECT_EQ(dir_.Read("Vid\xC3\xA9os \xC5\x93uvre \xE2\x82\xAC.txt"), lztest::Text(700));
}

// A FIFO would make the open wait for a writer for ever.
TEST_F(LzExpandTest, OnlyRegularFilesAreOpened) {
    ASSERT_EQ(::mkfifo(dir_.Path("pipe_").c_str(), 0600), 0);
    OFSTRUCT of{};
    EXPECT_EQ(LZOpenFile(dir_.Path("pipe_").c_str(), &of, OF_READ), LZERROR_BADINHANDLE);
    EXPECT_EQ(of.nErrCode, ENODEV);
    // A character device could be read without end, so it is refused like the FIFO.
    EXPECT_EQ(LZOpenFile("/dev/zero", &of, OF_READ), LZERROR_BADINHANDLE);
}

// Nor is a device opened to see what it is: a terminal opened so becomes the controlling
// terminal of a process that has none.
TEST_F(LzExpandTest, ADeviceIsNeverOpened) {
    // Both calls that look into a file are tried. Their results are ignored, since only the effect
    // on the controlling terminal counts here.
    const std::optional<bool> taken = test_support::OpeningTakesATerminal([](const std::string& terminal) {
        OFSTRUCT of{};
        LZClose(LZOpenFile(terminal.c_str(), &of, OF_READ));
        char name[256];
        GetExpandedName(terminal.c_str(), name);
    });
    // An empty result means that the question could not be put, so the test is skipped and not
    // counted as passed.
    if (!taken) {
        GTEST_SKIP() << "no pseudo-terminal here";
    }
    EXPECT_FALSE(*taken);
}

TEST_F(LzExpandTest, CopyGivesTheTargetTheSourcesPermissionBitsAndTimes) {
    WriteCompressed("bob_", lztest::Random(3000), 'x');
    // Mode 0751 gives no write permission to group or others, so the common umask of 022 takes
    // nothing away from it.
    ASSERT_EQ(::chmod(dir_.Path("bob_").c_str(), 0751), 0);
    // The first entry is the access time and the second the modification time; its 500 nanoseconds
    // show whether fractions of a second are carried over.
    const struct timespec times[2] = {{981158400, 0}, {981244800, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir_.Path("bob_").c_str(), times, 0), 0);

    EXPECT_EQ(Expand("bob_", "bobx"), 3000);
    struct stat info {};
    ASSERT_EQ(::stat(dir_.Path("bobx").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0751u);
    // Masked by the umask, never set-id.
    const mode_t mask = ::umask(027);
    // The set-id bits go, and the umask 027 takes 0777 down to 0750. Changing the mode leaves the
    // modification time alone, so the time set earlier is still expected below.
    ASSERT_EQ(::chmod(dir_.Path("bob_").c_str(), 06777), 0);
    EXPECT_EQ(Expand("bob_", "bobx2"), 3000);
    ::umask(mask);
    ASSERT_EQ(::stat(dir_.Path("bobx2").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
    EXPECT_EQ(info.st_mtim.tv_sec, 981244800);
    EXPECT_EQ(info.st_mtim.tv_nsec, 500);
}

TEST_F(LzExpandTest, HandlesAreCheckedAndIndependent) {
    WriteCompressed("one_", lztest::FromString("first file"), 'a');
    WriteCompressed("two_", lztest::FromString("second"), 'b');
    dir_.Write("target", lztest::FromString("old and longer contents"));
    OFSTRUCT of{};
    HFILE one = LZOpenFile(dir_.Path("one_").c_str(), &of, OF_READ);
    HFILE two = LZOpenFile(dir_.Path("two_").c_str(), &of, OF_READ | OF_SHARE_DENY_WRITE);
    ASSERT_GE(one, LZ_MIN_HANDLE);
    ASSERT_GE(two, LZ_MIN_HANDLE);
    HFILE target = LZOpenFile(dir_.Path("target").c_str(), &of, OF_CREATE);
    ASSERT_GE(target, 0);

    EXPECT_EQ(LZCopy(two, target), 6);
    // The target is still open when it is read, so the copied bytes must have reached the file by
    // the time LZCopy returns.
    EXPECT_EQ(dir_.Read("target"), lztest::FromString("second"));  // truncated on creation
    // A plain descriptor is handed in as the target: it is open but not writable, which must come
    // back as an error of the output side.
    int readOnly = ::open(dir_.Path("one_").c_str(), O_RDONLY);
    EXPECT_EQ(LZCopy(one, readOnly), LZERROR_BADOUTHANDLE);
    // A handle from OF_CREATE serves as a target only, never as a compressed source.
    EXPECT_EQ(LZCopy(target, target), LZERROR_BADINHANDLE);
    LZClose(two);
    // After LZClose the old value must not reach a source any more, even while the other source is
    // still open.
    EXPECT_EQ(LZCopy(two, target), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZOpenFile(dir_.Path("one_").c_str(), &of, OF_WRITE), LZERROR_BADVALUE);
    // A source that expands to its own name must not be truncated by creating the target.
    EXPECT_EQ(LZOpenFile(dir_.Path("one_").c_str(), &of, OF_CREATE), LZERROR_BADOUTHANDLE);
    // Compressing the same text again must give the same bytes, so this comparison also relies on
    // the writer being deterministic.
    EXPECT_EQ(dir_.Read("one_"), lzexpand::CompressSzdd(lztest::FromString("first file"), 'a'));
    ::close(readOnly);
    LZClose(one);
    LZClose(target);
}

TEST_F(LzExpandTest, TheLibraryLoadsByItsNameWithItsEntries) {
    // The module has to be registered before LoadLibrary can find it by name.
    ASSERT_TRUE(RegisterLzexpandModule());
    const HINSTANCE library = LoadLibrary("LZEXPAND.DLL");
    ASSERT_NE(library, 0);
    // The lookup must give the address of the very function that this program calls directly; a
    // name that is not an entry gives null.
    EXPECT_EQ(GetProcAddress(library, "LZCopy"), reinterpret_cast<FARPROC>(&LZCopy));
    EXPECT_EQ(GetProcAddress(library, "GetExpandedName"), reinterpret_cast<FARPROC>(&GetExpandedName));
    EXPECT_EQ(GetProcAddress(library, "LZInit"), nullptr);
    EXPECT_TRUE(FreeLibrary(library));
}

}  // namespace

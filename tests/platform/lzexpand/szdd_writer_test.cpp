// Writing SZDD: the header, the size against mscompress, and streaming from a pipe.
#include "platform/lzexpand/szdd_writer.h"

#include "tests/platform/lzexpand/lz_test_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <mspack.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace {

using lztest::Bytes;

// The writer is checked from outside: its bytes are compared with a known header and with the size
// mscompress reaches, and its files are expanded by libmspack. Small inputs go through
// CompressSzdd in memory, the others through CompressSzddFile on open descriptors.
class SzddWriterTest : public ::testing::Test {
  protected:
    // A failed expansion gives a single '?', which differs from the data of every test that calls
    // this, so the caller's comparison fails without a separate status check.
    Bytes ExpandWithMspack(const std::string& name) {
        msszdd_decompressor* mspack = mspack_create_szdd_decompressor(nullptr);
        int status = mspack->decompress(mspack, dir_.Path(name).c_str(), dir_.Path("expanded").c_str());
        mspack_destroy_szdd_decompressor(mspack);
        return status == MSPACK_ERR_OK ? dir_.Read("expanded") : Bytes{'?'};
    }

    lztest::TempDir dir_;
};

TEST_F(SzddWriterTest, HeaderCarriesSignatureMethodStoredCharacterAndLength) {
    const Bytes out = lzexpand::CompressSzdd(lztest::Random(0x01234), 'q');
    // The length 0x1234 is stored lowest byte first, as 34 12 00 00. Two different non-zero bytes
    // make a wrong order visible.
    const Bytes expected = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 'q', 0x34, 0x12, 0x00, 0x00};
    // Stops the test here if the output is short, since the next line reads 14 bytes from it.
    ASSERT_GE(out.size(), expected.size());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 14), expected);
}

TEST_F(SzddWriterTest, RepeatsUseTheBlanksTheWindowStartsWith) {
    // "hello", then " hello hello " as one match starting on the window's last blank, then
    // "world\n": 12 items in two groups. Without the blank it takes 13 items and 30 bytes.
    const Bytes out = lzexpand::CompressSzdd(lztest::FromString("hello hello hello world\n"), 0);
    // That is the 14-byte header, one control byte for each group of up to eight items, five
    // literals, a two-byte match and six literals: 29 bytes. The match is 13 bytes long but starts
    // only 6 back, so it repeats bytes that it has itself just produced.
    EXPECT_EQ(out.size(), 14u + 2 + 5 + 2 + 6);
}

struct SizeCase {
    const char* name;
    std::function<Bytes()> make;
    friend void PrintTo(const SizeCase& s, std::ostream* os) { *os << s.name; }
};

class SzddSizeTest : public SzddWriterTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SzddSizeTest, NoLargerThanMscompress) {
    const Bytes data = GetParam().make();
    dir_.Write("input", data);
    ASSERT_EQ(dir_.Run("mscompress input"), 0);
    const Bytes ours = lzexpand::CompressSzdd(data, 0);
    // An upper limit and not an exact size: a better choice of matches may make our output
    // smaller.
    EXPECT_LE(ours.size(), dir_.Read("input_").size());
}

INSTANTIATE_TEST_SUITE_P(Inputs, SzddSizeTest,
                         ::testing::Values(SizeCase{"Text", [] { return lztest::Text(200000); }},
                                           SizeCase{"Random", [] { return lztest::Random(30000); }},
                                           SizeCase{"Records",
                                                    [] {
                                                        Bytes out;
                                                        // Each record has 24 bytes: six random ones, the low
                                                        // byte of the counter and 17 blanks. The counter
                                                        // byte starts again at 0 when i reaches 256. The
                                                        // whole input is 72000 bytes.
                                                        for (std::uint32_t i = 0; i < 3000; ++i) {
                                                            Bytes record = lztest::Random(6);
                                                            record.push_back(static_cast<std::uint8_t>(i));
                                                            record.resize(24, ' ');
                                                            out.insert(out.end(), record.begin(),
                                                                       record.end());
                                                        }
                                                        return out;
                                                    }},
                                           SizeCase{"Blanks", [] { return Bytes(5000, ' '); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pipe has no size to ask for and cannot be rewound, so the length is known only at the end of
// the input. The output is a regular file, in which the header can still be completed.
TEST_F(SzddWriterTest, InputOfUnknownSizeGetsItsLengthWrittenLast) {
    const Bytes data = lztest::Text(20000);  // fits in a pipe's buffer
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // Nothing reads the pipe yet, so an input larger than its buffer would block here for ever.
    // The write end is closed next, as the reader would otherwise never meet the end of the input.
    ASSERT_EQ(::write(pipeEnds[1], data.data(), data.size()), static_cast<ssize_t>(data.size()));
    ::close(pipeEnds[1]);
    int out = ::open(dir_.Path("piped.tx_").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    lzexpand::SzddWriteResult result = lzexpand::CompressSzddFile(pipeEnds[0], out, 't');
    ::close(pipeEnds[0]);
    ::close(out);
    EXPECT_EQ(result.status, lzexpand::SzddWriteStatus::kOk);
    EXPECT_EQ(result.inputBytes, data.size());
    // The count of output bytes includes the header, so it equals the size of the file.
    EXPECT_EQ(result.outputBytes, dir_.Read("piped.tx_").size());
    EXPECT_EQ(ExpandWithMspack("piped.tx_"), data);
}

// Large inputs are coded in 1 MiB stretches, up to eight at a time, batch after batch: the
// stretches and batches must join into one coding.
TEST_F(SzddWriterTest, InputOfManyStretchesReadsBack) {
    Bytes data = lztest::Text(5 << 20);
    const Bytes noise = lztest::Random(1 << 20);
    // The noise begins and ends five bytes before a 1 MiB boundary, so the change between text and
    // noise falls just short of where two stretches meet.
    data.insert(data.begin() + (2 << 20) - 5, noise.begin(), noise.end());
    // The input grows to 9 MiB, one stretch more than a batch of eight holds. This run covers the
    // last 3 MiB and so crosses the border between the batches.
    data.insert(data.end(), 3 << 20, 'z');
    dir_.Write("large", data);
    int in = ::open(dir_.Path("large").c_str(), O_RDONLY);
    int out = ::open(dir_.Path("large_").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    lzexpand::SzddWriteResult result = lzexpand::CompressSzddFile(in, out, 0);
    ::close(in);
    ::close(out);
    ASSERT_EQ(result.status, lzexpand::SzddWriteStatus::kOk);
    EXPECT_EQ(result.inputBytes, data.size());
    EXPECT_TRUE(ExpandWithMspack("large_") == data);
}

TEST_F(SzddWriterTest, WriteFailureIsReported) {
    dir_.Write("input", lztest::Text(1000));
    int in = ::open(dir_.Path("input").c_str(), O_RDONLY);
    // /dev/full can be opened for writing, but writes to it fail with ENOSPC, so the failure comes
    // from the write and not from the open.
    int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    lzexpand::SzddWriteResult result = lzexpand::CompressSzddFile(in, full, 0);
    EXPECT_EQ(result.status, lzexpand::SzddWriteStatus::kWriteError);
    EXPECT_EQ(result.error, ENOSPC);
    ::close(in);
    ::close(full);
}

}  // namespace

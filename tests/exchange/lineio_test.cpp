// Line reading (any length, CR LF or LF, last line without end) and line writing (quoted
// fields, CR LF, write errors kept).
#include "exchange/lineio.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace exchange;

// Checks both ends of line transport on real streams: a reader that hands out one line per Next,
// and a writer that builds a line from Begin, field calls and End. The reader fixture puts bytes
// in a temporary file and collects the lines; the writer fixture flushes and reads back what
// reached the file. In both, an error is kept to be asked for, so a caller has to look at Error or
// at the result of Flush.
class LineReaderTest : public testing::Test {
  protected:
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, when fopen may have left file null, and fclose
        // must not get a null pointer.
        if (file != nullptr) {
            std::fclose(file);
        }
    }

    std::vector<std::string> ReadLines(const std::string& bytes) {
        file = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        // A stream that was just written needs a repositioning call before it may be read; this
        // one also goes back to the first byte.
        std::rewind(file);
        LineReader reader(file);
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.Next(line)) {
            lines.emplace_back(line);
            EXPECT_EQ(reader.LineNumber(), static_cast<long>(lines.size()));
        }
        // Next gives false both at the end and on a failed read; only Error tells which.
        EXPECT_EQ(reader.Error(), 0);
        return lines;
    }

    std::FILE* file = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(LineReaderTest, SplitsOnLfAndDropsTheCrBeforeIt) {
    EXPECT_EQ(ReadLines(""), Lines{});
    EXPECT_EQ(ReadLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(ReadLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(ReadLines("\r\n\n"), (Lines{"", ""}));
    // Just one CR goes with the LF: a second one before it, or one inside the line, is data and
    // stays.
    EXPECT_EQ(ReadLines("a\r\r\nb\rc"), (Lines{"a\r", "b\rc"}));
    // The length is given because a string built from the bare literal would stop at the zero
    // byte.
    EXPECT_EQ(ReadLines(std::string("a\0b\n", 4)), (Lines{std::string("a\0b", 3)}));
}

TEST_F(LineReaderTest, ReadsLinesLongerThanItsBuffer) {
    const std::string longLine(200000, 'x');
    EXPECT_EQ(ReadLines("\"01\"\r\n" + longLine + "\r\nend"), (Lines{"\"01\"", longLine, "end"}));
    EXPECT_EQ(ReadLines(longLine), Lines{longLine});
}

TEST_F(LineReaderTest, DropsACrThatEndsOneBlockBeforeTheLfThatStartsTheNext) {
    // 65535 letters and the CR make 65536 bytes, so a reader that takes blocks of that size finds
    // the LF first in its second block. With another block size the test would pass without
    // meeting this case, so the two numbers belong together.
    const std::string first(65535, 'a');
    const std::string second(70000, 'b');
    EXPECT_EQ(ReadLines(first + "\r\n" + second + "\r\n" + first + "\n"), (Lines{first, second, first}));
}

TEST_F(LineReaderTest, ReportsAReadError) {
    file = std::fopen(".", "rb");  // a directory opens, but reading it fails
    ASSERT_NE(file, nullptr);
    LineReader reader(file);
    std::string_view line;
    EXPECT_FALSE(reader.Next(line));
    EXPECT_EQ(reader.Error(), EISDIR);
}

class LineWriterTest : public testing::Test {
  protected:
    void SetUp() override { file = std::tmpfile(); }
    void TearDown() override { std::fclose(file); }

    std::string Written(LineWriter& writer) {
        // The writer may still hold bytes of its own, so without this flush the file could be read
        // back short.
        EXPECT_EQ(writer.Flush(), 0);
        std::rewind(file);
        std::string bytes;
        char chunk[4096];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            bytes.append(chunk, got);
        }
        return bytes;
    }

    std::FILE* file = nullptr;
};

TEST_F(LineWriterTest, QuotesEveryFieldAndEndsLinesWithCrLf) {
    LineWriter writer(file);
    writer.Begin(2);
    writer.Text("Casque d'or", 36);
    writer.Unsigned16(1952);
    writer.Unsigned16(-1);
    // An empty text still writes its pair of quotes; without them the fields after it would move
    // one place forward for a reader that counts fields.
    writer.Text("", 71);
    writer.Valeur(2.5f);
    writer.End();
    writer.Begin(13);
    writer.Text("Casque d'or", 36);
    writer.End();
    EXPECT_EQ(Written(writer),
              "\"02\",\"Casque d'or\",\"1952\",\"65535\",\"\",\"2.5\"\r\n\"13\",\"Casque d'or\"\r\n");
    EXPECT_EQ(writer.Lines(), 2);
}

TEST_F(LineWriterTest, WritesADoubleQuoteAsAnApostropheAndCountsIt) {
    LineWriter writer(file);
    writer.Begin(1);
    // A quote ends a field for the reader: left as they are, these would give "Le " and then an
    // empty field in place of the title.
    writer.Text("Le \"Grand\"", 21);
    writer.End();
    EXPECT_EQ(Written(writer), "\"01\",\"Le 'Grand'\"\r\n");
    EXPECT_EQ(writer.QuotesReplaced(), 2);
}

TEST_F(LineWriterTest, ReadsAFieldWithoutTerminatorOnlyWithinItsSize) {
    const char full[7] = {'A', 'B', 'C', 'D', 'E', 'F', 'G'};  // no zero byte
    LineWriter writer(file);
    writer.Begin(5);
    // The G beyond the given size would show up in the output if the writer looked for a zero byte
    // past six characters.
    writer.Text(full, 6);
    writer.End();
    EXPECT_EQ(Written(writer), "\"05\",\"ABCDEF\"\r\n");
}

TEST(LineWriterErrors, ReportsAFullDevice) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    LineWriter writer(full);
    // At 19 bytes a line this makes 190000 bytes, meant to be more than the buffers hold, so that
    // the device refuses a write before Flush is called.
    for (int i = 0; i < 10000; ++i) {
        writer.Begin(1);
        writer.Text("Gabin Jean", 21);
        writer.End();
    }
    EXPECT_EQ(writer.Error(), ENOSPC);  // found while writing, before the end
    EXPECT_EQ(writer.Flush(), ENOSPC);
    std::fclose(full);
}

TEST(LineWriterErrors, ReportsAFullDeviceOnTheLastFlush) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    LineWriter writer(full);
    writer.Begin(3);
    writer.Text("Western", 21);
    writer.End();
    // One line of 16 bytes is still buffered here, so nothing has failed yet. An export that asked
    // only Error and not Flush would take this for success.
    EXPECT_EQ(writer.Error(), 0);
    EXPECT_EQ(writer.Flush(), ENOSPC);
    std::fclose(full);
}

}  // namespace

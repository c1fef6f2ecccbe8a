// Lines of an exchange file: the reader hands out one line at a time, however long, and the
// writer composes quoted fields ended by CR LF. Both work on a stdio stream they do not own,
// buffer in large blocks and keep the first I/O error instead of dropping it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

class LineReader {
  public:
    explicit LineReader(std::FILE* file);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, without its end: LF ends a line, a CR just before it is dropped, and the
    // last line needs no end. The view stays valid until the next call. False at the end of
    // the file or after a read error (see Error). A line longer than kMaxLine is not held:
    // its bytes are read and dropped (up to its LF, or to a NUL byte: see SawNul), and it
    // comes back empty with TooLong() true, so memory stays bounded whatever the file.
    bool Next(std::string_view& line);

    static constexpr std::size_t kMaxLine = std::size_t{1} << 20;

    // Whether the line Next returned last was longer than kMaxLine.
    bool TooLong() const { return tooLong; }

    // Whether any byte read so far was a NUL byte (no text file holds one).
    bool SawNul() const { return sawNul; }

    // errno of the first read error, 0 when none.
    int Error() const { return error; }

    // Number of the line Next returned last, from 1.
    long LineNumber() const { return lineNumber; }

  private:
    bool Fill();  // reads more bytes after the unread ones; false at end or error
    bool SkipLongLine(std::string_view& line);

    std::FILE* file;
    std::vector<char> buffer;
    std::size_t begin = 0;  // first unread byte
    std::size_t end = 0;    // end of the bytes read
    bool atEnd = false;
    bool tooLong = false;
    bool sawNul = false;
    int error = 0;
    long lineNumber = 0;
};

class LineWriter {
  public:
    explicit LineWriter(std::FILE* file);
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Starts a line with its two-digit code field (code 1 to 99).
    void Begin(int code);
    // Appends a text field: the bytes of `text` up to its zero byte, at most `size` of them,
    // so a record field without its terminator is still read within bounds. The format has
    // no escape: a double quote in the text is written as an apostrophe and counted.
    void Text(const char* text, std::size_t size);
    // Appends a number field in the forms of numform.h.
    void Unsigned16(std::int16_t value);
    void Valeur(float value);
    // Ends the line with CR LF.
    void End();

    // Writes what is buffered to the stream and flushes it. Returns errno of the first write
    // error so far, 0 when none; after an error nothing more is written.
    int Flush();
    int Error() const { return error; }

    long Lines() const { return lines; }
    long QuotesReplaced() const { return quotesReplaced; }

  private:
    void Field(std::string_view text);
    void WriteOut();

    std::FILE* file;
    std::string buffer;
    int error = 0;
    long lines = 0;
    long quotesReplaced = 0;
};

}  // namespace exchange

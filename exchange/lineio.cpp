// Buffered line reading and writing for the exchange file.
#include "exchange/lineio.h"

#include <cerrno>
#include <cstring>

#include "exchange/numform.h"

namespace exchange {
namespace {

// Between begin and end the reader's buffer holds bytes read but not yet handed out. Next searches
// them for an LF and calls Fill for more, or SkipLongLine once too many wait without one. The
// writer gathers text in a string and passes it on at a line's end, once at least kBlock bytes
// wait. Flush must follow the last line, since nothing else writes out the rest.
constexpr std::size_t kBlock = 1 << 16;

}  // namespace

LineReader::LineReader(std::FILE* file) : file(file), buffer(kBlock) {}

bool LineReader::Fill() {
    if (atEnd || error != 0) {
        return false;
    }
    // Moving the unread bytes to the front frees room before the size test, so the buffer doubles
    // only when one unfinished line fills it. The move also overwrites what an earlier view points
    // to.
    if (begin > 0) {
        std::memmove(buffer.data(), buffer.data() + begin, end - begin);
        end -= begin;
        begin = 0;
    }
    if (end == buffer.size()) {
        buffer.resize(buffer.size() * 2);  // a line longer than the buffer
    }
    const std::size_t got = std::fread(buffer.data() + end, 1, buffer.size() - end, file);
    if (!sawNul && std::memchr(buffer.data() + end, '\0', got) != nullptr) {
        sawNul = true;
    }
    end += got;
    // A short read that brought some bytes settles nothing; the end or an error is recognised by
    // the read that brings none.
    if (got == 0) {
        if (std::ferror(file)) {
            error = errno != 0 ? errno : EIO;
        }
        atEnd = true;
        return false;
    }
    return true;
}

bool LineReader::Next(std::string_view& line) {
    tooLong = false;
    std::size_t scanned = begin;  // bytes before this hold no LF
    for (;;) {
        const void* lf = std::memchr(buffer.data() + scanned, '\n', end - scanned);
        if (lf != nullptr) {
            const std::size_t at = static_cast<const char*>(lf) - buffer.data();
            std::size_t length = at - begin;
            if (length > 0 && buffer[at - 1] == '\r') {
                --length;
            }
            line = std::string_view(buffer.data() + begin, length);
            begin = at + 1;
            ++lineNumber;
            return true;
        }
        const std::size_t unscanned = end - begin;
        if (unscanned > kMaxLine) {
            return SkipLongLine(line);
        }
        if (!Fill()) {
            break;
        }
        // Fill may have moved the line to the front, so the position is taken again from begin;
        // bytes already searched are not searched twice.
        scanned = begin + unscanned;
    }
    // After a read error the partial line is withheld. At the end, "a\nb" still gives "b", while
    // "a\n" gives no extra empty line.
    if (error != 0 || begin == end) {
        return false;
    }
    line = std::string_view(buffer.data() + begin, end - begin);  // the last line, without end
    begin = end;
    ++lineNumber;
    return true;
}

// Drops the bytes of the current line up to its LF (or the end of the file), one block
// at a time; a NUL byte ends it too, so that an endless stream of them (/dev/zero) ends.
bool LineReader::SkipLongLine(std::string_view& line) {
    while (!sawNul) {
        const void* lf = std::memchr(buffer.data() + begin, '\n', end - begin);
        if (lf != nullptr) {
            begin = static_cast<const char*>(lf) - buffer.data() + 1;
            break;
        }
        // Dropping everything held lets Fill reuse the whole buffer, which therefore never grows
        // here.
        begin = end;
        if (!Fill()) {
            if (error != 0) {
                return false;
            }
            break;
        }
    }
    line = std::string_view();
    tooLong = true;
    ++lineNumber;
    return true;
}

LineWriter::LineWriter(std::FILE* file) : file(file) {
    buffer.reserve(kBlock + 512);
}

void LineWriter::Begin(int code) {
    const char text[3] = {static_cast<char>('0' + code / 10 % 10), static_cast<char>('0' + code % 10), 0};
    Field(std::string_view(text, 2));
}

void LineWriter::Field(std::string_view text) {
    buffer.push_back('"');
    buffer.append(text);
    buffer.push_back('"');
}

void LineWriter::Text(const char* text, std::size_t size) {
    buffer.append(",\"");
    const std::size_t start = buffer.size();
    buffer.append(text, strnlen(text, size));
    // Starts after the opening quote, which must stay, and changes the copy, not the caller's
    // text.
    for (std::size_t i = start; i < buffer.size(); ++i) {
        if (buffer[i] == '"') {
            buffer[i] = '\'';
            ++quotesReplaced;
        }
    }
    buffer.push_back('"');
}

void LineWriter::Unsigned16(std::int16_t value) {
    char text[6];
    const std::size_t length = FormatUnsigned16(value, text);
    buffer.push_back(',');
    Field(std::string_view(text, length));
}

void LineWriter::Valeur(float value) {
    char text[kValeurTextSize];
    const std::size_t length = FormatValeur(value, text);
    buffer.push_back(',');
    Field(std::string_view(text, length));
}

void LineWriter::End() {
    buffer.append("\r\n");
    ++lines;
    if (buffer.size() >= kBlock) {
        WriteOut();
    }
}

void LineWriter::WriteOut() {
    if (error == 0 && !buffer.empty() &&
        std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) {
        error = errno != 0 ? errno : EIO;
    }
    // Cleared after a failure too, so later lines cannot pile up in memory; End still counts them.
    buffer.clear();
}

int LineWriter::Flush() {
    WriteOut();
    // fwrite may have left bytes in stdio's own buffer, so a full disk can first show here.
    if (error == 0 && std::fflush(file) != 0) {
        error = errno != 0 ? errno : EIO;
    }
    return error;
}

}  // namespace exchange

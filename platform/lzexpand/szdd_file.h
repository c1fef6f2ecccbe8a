// Whole files in and out of SZDD beside themselves, as the szdd tool and the distribution
// build do: the compressed name keeps the file's last character in its header, and results
// replace their target only once complete.
#pragma once

#include <string>

namespace lzexpand {

struct SzddName {
    std::string path;
    unsigned char storedChar = 0;  // 0: nothing stored
};

// The compressed file's path for `path`: the last character of its file name replaced by
// "_" and kept in the header. A name that ends in "_" already, or in anything but a
// printable ASCII character, gets "_" appended and stores nothing, as mscompress does;
// both forms expand back to `path`.
SzddName CompressedNameFor(const std::string& path);

struct SzddFileResult {
    bool ok = false;
    std::string target;  // the file written (or that would have been)
    std::string error;   // why it failed, for a person to read
};

// Compresses the regular file `source` to CompressedNameFor(source). The result has the
// source's permission bits and times; an existing file of that name is replaced. On
// failure nothing is left behind.
SzddFileResult CompressBeside(const std::string& source);

// Expands the SZDD file `source` beside itself under the name stored in it (see
// GetExpandedName), with the source's permission bits and times. Refused when that name is
// the source itself. A truncated or corrupt source fails and leaves nothing behind.
SzddFileResult ExpandBeside(const std::string& source);

}  // namespace lzexpand

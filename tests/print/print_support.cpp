// Test support for printing (see print_support.h).
#include "print_support.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/win/kernel/profile.h"

namespace testing_print {

// Gives the printing tests their common tools: the printer entry, a temporary folder, shell
// commands and the text of a PDF. Run is the base of the text part: PdfPages calls pdftotext
// through it and cuts the output into pages and lines, and PrintedLines flattens these into one
// list.
void SetDevice(const char* value) {
    WriteProfileString("windows", "device", value);
}

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/bobx-print-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "";
}

// The error_code overload reports a failed removal without throwing, which a destructor must not
// do.
TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Reads until the command closes its output, then collects its status; a command ended by a signal
// gives -1. When popen fails, *status is left as the caller set it.
std::string Run(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    const int rc = pclose(pipe);
    if (status) {
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    return out;
}

// stat follows links, so a link to a missing file counts as absent.
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::vector<std::vector<std::string>> PdfPages(const std::string& path) {
    int status = 0;
    const std::string text = Run("pdftotext -layout -enc Latin1 '" + path + "' - 2>/dev/null", &status);
    std::vector<std::vector<std::string>> pages;
    if (status != 0) {
        return pages;
    }
    std::stringstream all(text);
    std::string page;
    // pdftotext ends each page with a form feed.
    while (std::getline(all, page, '\f')) {
        std::vector<std::string> lines;
        std::stringstream in(page);
        std::string line;
        while (std::getline(in, line)) {
            // On a line of blanks the search gives npos, and npos + 1 is 0, so the whole line is
            // erased.
            line.erase(line.find_last_not_of(' ') + 1);
            lines.push_back(line);
        }
        pages.push_back(lines);
    }
    if (!pages.empty() && pages.back().empty()) {
        pages.pop_back();  // what follows the last page's form feed
    }
    return pages;
}

std::vector<std::string> PrintedLines(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& page : PdfPages(path)) {
        for (const auto& line : page) {
            // An empty line has no first non-blank character and is left out.
            const auto start = line.find_first_not_of(' ');
            if (start != std::string::npos) {
                out.push_back(line.substr(start));
            }
        }
    }
    return out;
}

}  // namespace testing_print

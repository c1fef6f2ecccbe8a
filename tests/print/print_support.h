// Test support for printing: WIN.INI's printer entry, a folder of one's own, and the text
// of a PDF page by page as pdftotext lays it out (Latin-1, like the literals of these
// tests for the French letters they use).
#pragma once

#include <string>
#include <vector>

namespace testing_print {

// Sets the "device" entry of section "windows" of WIN.INI; nullptr removes it.
void SetDevice(const char* value);
// A new empty folder under the system's temporary folder, removed by the destructor.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// The pages of the PDF, each as its lines (trailing blanks removed, leading kept); empty
// when the file cannot be read.
std::vector<std::vector<std::string>> PdfPages(const std::string& path);
// The non-empty lines of every page, leading blanks removed.
std::vector<std::string> PrintedLines(const std::string& path);
// The command's standard output, and its exit status in *status when given.
std::string Run(const std::string& command, int* status = nullptr);
bool Exists(const std::string& path);

}  // namespace testing_print

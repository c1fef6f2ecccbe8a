// The installer's test bench: a temporary distribution directory (SETUP.INI and its
// files) and a temporary home with its own XDG directories; a stand-in for the "MAIN"
// dialog whose seams record what the steps show; every Error captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "setup/steps.h"

namespace setup_test {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file);
void WriteFile(const fs::path& file, const std::string& bytes);
// The SZDD form of `bytes` with `storedChar` kept in the header.
std::string Compressed(const std::string& bytes, char storedChar);

// The errors reported since the last Clear (CP1252 texts).
std::vector<std::string>& Errors();

// The dialog's stand-in: a plain top-level window that takes the DDE answers.
class FakeDialog : public InstallSteps {
  public:
    FakeDialog();
    ~FakeDialog() override;

    std::string directory;                                 // what the field holds
    std::vector<std::pair<int, std::string>> statusTexts;  // every static set, in order
    std::vector<std::size_t> targetFilesAtProgress;        // files installed when 103 changed
    std::optional<std::uint64_t> freeSpace;                // the disk's answer, when faked
    fs::path watchedDirectory;
    bool statusOpen = false;
    std::vector<HWND> terminatedBy;  // servers that ended a conversation

  protected:
    HWND DialogWindow() override { return window_; }
    void GetDirectoryText(char* buffer, int size) override;
    BOOL OpenStatus() override;
    void SetStatusText(int id, const char* text) override;
    void CloseStatus() override;
    BOOL QueryFreeSpace(const char* directory, std::uint64_t* available) override;

  private:
    HWND window_ = 0;
};

// A program manager of the test's own: acknowledges the initiate and records every
// command, answering each with `ackStatus`.
class FakeServer {
  public:
    FakeServer();
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    std::vector<std::string> commands;
    WORD ackStatus = 0x8000;
    int terminations = 0;
    HWND window = 0;
};

class SetupTest : public ::testing::Test {
  protected:
    SetupTest();
    ~SetupTest() override;

    // Writes SETUP.INI in the distribution directory.
    void WriteIni(const std::string& text);
    void WriteSource(const std::string& name, const std::string& bytes) { WriteFile(source / name, bytes); }
    // Points the dialog's field at `dir` and runs CheckPathGiven.
    bool ChooseDirectory(const fs::path& dir);
    std::vector<std::string> InstalledNames() const;

    fs::path root;
    fs::path source;  // the distribution
    fs::path target;  // the installation directory, not made yet
    FakeDialog dialog;

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

}  // namespace setup_test

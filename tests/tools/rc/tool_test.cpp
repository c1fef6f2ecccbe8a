// The rc command as the build runs it: a broken script fails the build with its error
// and leaves no output behind; a good one writes the source and its dependency list.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class RcToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rc-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs rc on `script`; returns its exit status and keeps what it printed.
    int Run(const std::string& script) {
        std::ofstream(dir_ + "/in.rc") << script;
        const std::string command = std::string(BOBX_RC_TOOL) + " -o " + dir_ + "/out.cpp -d " + dir_ +
                                    "/out.d " + dir_ + "/in.rc 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        output_.clear();
        for (int c; (c = std::fgetc(pipe)) != EOF;) {
            output_ += static_cast<char>(c);
        }
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const char* name) const {
        std::ifstream in(dir_ + "/" + name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const char* name) const { return std::filesystem::exists(dir_ + "/" + name); }

    std::string dir_;
    std::string output_;
};

TEST_F(RcToolTest, BrokenScriptFailsWithItsErrorAndWritesNothing) {
    EXPECT_EQ(Run("M MENU\nBEGIN\n  MENUITEM \"a\" 1\nEND\n"), 1);
    EXPECT_EQ(output_, dir_ + "/in.rc(3): error: expected ',' after the menu item's text\n");
    EXPECT_FALSE(Exists("out.cpp"));
    EXPECT_FALSE(Exists("out.d"));
}

TEST_F(RcToolTest, GoodScriptWritesTheRegistrationAndTheDependencies) {
    ASSERT_EQ(Run("\"Film \\\"X\\\"\" MENU BEGIN MENUITEM \"&Ok\", 1 END\n"), 0) << output_;
    const std::string source = Read("out.cpp");
    EXPECT_NE(source.find("{MAKEINTRESOURCE(4), \"Film \\\"X\\\"\", kBytes0, sizeof kBytes0}"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("platform::RegisterResources(kRecords, 1)"), std::string::npos);
    EXPECT_EQ(Read("out.d"), dir_ + "/out.cpp: \\\n  " + dir_ + "/in.rc\n");
}

}  // namespace

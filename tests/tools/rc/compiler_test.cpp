// The resource compiler on scripts given as text: the styles it implies, the forms it
// accepts, and the errors (with their line) for what it refuses.
#include "tools/rc/compiler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/terminal_open.h"
#include "tests/tools/rc/fixtures_dir.h"
#include "tests/tools/rc/template_bytes.h"

namespace {

std::string FixtureDir() {
    return FixturesDir() + "/rc";
}

class CompilerTest : public ::testing::Test {
  protected:
    // The bytes of the only resource a script compiles to.
    std::vector<uint8_t> Only(const std::string& script) {
        const rc::Compilation result = rc::CompileText(script, FixtureDir());
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.resources.size(), 1u);
        return result.ok && !result.resources.empty() ? result.resources[0].bytes : std::vector<uint8_t>{};
    }
    static uint32_t Dword(const std::vector<uint8_t>& b, std::size_t at) {
        return b.size() < at + 4 ? 0 : b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
    }
};

TEST_F(CompilerTest, DialogWithoutStyleIsABorderedPopupAndCaptionAddsItsBar) {
    EXPECT_EQ(Dword(Only("D DIALOG 0, 0, 10, 10\nBEGIN\nEND"), 0), 0x80880000u);
    EXPECT_EQ(Dword(Only("D DIALOG 0, 0, 10, 10 CAPTION \"x\" { }"), 0), 0x80C80000u);
    EXPECT_EQ(Dword(Only("D DIALOG 0,0,1,1 STYLE DS_MODALFRAME FONT 6, \"Helv\" BEGIN END"), 0), 0xC0u);
}

TEST_F(CompilerTest, ControlStatementsImplyTheirClassAndStyles) {
    struct Case {
        const char* statement;
        uint32_t style;
        uint8_t classByte;
    };
    const Case cases[] = {
        {"PUSHBUTTON \"a\", 1, 0, 0, 1, 1", 0x50010000, 0x80},
        {"DEFPUSHBUTTON \"a\", 1, 0, 0, 1, 1", 0x50010001, 0x80},
        {"AUTOCHECKBOX \"a\", 1, 0, 0, 1, 1", 0x50010003, 0x80},
        {"RADIOBUTTON \"a\", 1, 0, 0, 1, 1", 0x50010004, 0x80},
        {"GROUPBOX \"a\", 1, 0, 0, 1, 1", 0x50000007, 0x80},
        {"CTEXT \"a\", 1, 0, 0, 1, 1, SS_NOPREFIX", 0x50020081, 0x82},
        {"LISTBOX 1, 0, 0, 1, 1, LBS_SORT | LBS_OWNERDRAWFIXED", 0x50A00013, 0x83},
        {"COMBOBOX 1, 0, 0, 1, 1, CBS_DROPDOWN | WS_VSCROLL", 0x50210003, 0x85},
        {"SCROLLBAR 1, 0, 0, 1, 1, SBS_VERT", 0x50000001, 0x84},
        {"EDITTEXT 1, 0, 0, 1, 1, ES_MULTILINE | ES_WANTRETURN | WS_HSCROLL", 0x50911004, 0x81},
        {"CONTROL \"a\", 1, EDIT, NOT WS_VISIBLE | ES_UPPERCASE, 0, 0, 1, 1", 0x40000008, 0x81},
        {"ICON \"film\", -1, 5, 6", 0x50000003, 0x82},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes =
            Only(std::string("D DIALOG 0,0,9,9 BEGIN\n") + c.statement + "\nEND");
        // Header: style, count, four words, three empty texts; then x y cx cy id.
        ASSERT_GE(bytes.size(), 31u) << c.statement;
        EXPECT_EQ(Dword(bytes, 26), c.style) << c.statement;
        EXPECT_EQ(bytes[30], c.classByte) << c.statement;
    }
}

TEST_F(CompilerTest, NumbersMacrosAndStringEscapes) {
    TemplateBytes expected;
    expected.Word(0).Word(0).Word(0x80).Word(0xFFFF).Text("say \"hi\"\tnow\x08");
    EXPECT_EQ(Only("#define ID (0x10 | 0xFFEF)\nM MENU BEGIN MENUITEM \"say \"\"hi\"\"\\tnow\\x08\", ID END"),
              expected.bytes);
}

TEST_F(CompilerTest, ByteOrderMarkAndWindowsLineEndingsAreAccepted) {
    TemplateBytes expected;
    expected.Word(0).Word(0).Word(0x80).Word(1).Text("\xC9t\xE9");
    EXPECT_EQ(Only("\xEF\xBB\xBFM MENU\r\nBEGIN\r\n MENUITEM \"\xC3\x89t\xC3\xA9\", 1\r\nEND\r\n"),
              expected.bytes);
}

TEST_F(CompilerTest, NestedPopupsEndEachLevel) {
    TemplateBytes expected;
    expected.Word(0).Word(0);
    expected.Word(0x90).Text("A");
    expected.Word(0x10).Text("B");
    expected.Word(0x80).Word(1).Text("b1");
    expected.Word(0xA0).Word(2).Text("a2");  // MENUBARBREAK on the last item of "A"
    EXPECT_EQ(Only("M MENU\nBEGIN\n POPUP \"A\"\n BEGIN\n  POPUP \"B\" { MENUITEM \"b1\", 1 }\n"
                   "  MENUITEM \"a2\", 2, MENUBARBREAK\n END\nEND"),
              expected.bytes);
}

TEST_F(CompilerTest, FileListsEveryInputForTheBuild) {
    const rc::Compilation result = rc::CompileFile(FixtureDir() + "/forms.rc");
    ASSERT_TRUE(result.ok) << result.error;
    for (const char* name : {"forms.rc", "forms.h", "bobx.png", "cover.png", "split.png"}) {
        EXPECT_TRUE(std::any_of(result.inputs.begin(), result.inputs.end(), [&](const std::string& input) {
            return input == FixtureDir() + "/" + name;
        })) << name;
    }
    const std::string depfile = rc::GenerateDepfile("/out dir/forms.rc.cpp", result.inputs);
    EXPECT_EQ(depfile.rfind("/out\\ dir/forms.rc.cpp:", 0), 0u);
}

struct Refused {
    const char* script;
    const char* error;  // expected part of the message, line included
};

// Names the case by its expected message in letters and digits only, which test runners
// can show and filter on.
void PrintTo(const Refused& r, std::ostream* out) {
    for (const char* c = r.error; *c != '\0'; ++c) {
        *out << (std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
    }
}

class RefusedScriptTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedScriptTest, ReportsTheFaultAndItsLine) {
    const rc::Compilation result = rc::CompileText(GetParam().script, FixtureDir());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RefusedScriptTest,
    ::testing::Values(
        Refused{"D DIALOG 0,0,1,1\nBEGIN\n  LTEXT \"a\" -1, 0, 0, 1, 1\nEND", "(3): error: expected ','"},
        Refused{"D DIALOG 0,0,1,1\nSTYLE WS_POPUP | WS_FOO\nBEGIN\nEND", "(2): error: unknown name WS_FOO"},
        Refused{"D DIALOG 0,0,1,1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1\n", "dialog without END"},
        Refused{"D DIALOG 0,0,1,1 BEGIN\nSPINNER 1, 0, 0, 1, 1\nEND",
                "(2): error: unknown control statement"},
        Refused{"S STRINGTABLE BEGIN END", "(1): error: unsupported resource statement STRINGTABLE"},
        Refused{"D DIALOG 0,0,1,1 CAPTION \"\xE2\x82\xBD\" BEGIN END",
                "(1): error: character outside code page"},
        Refused{"D DIALOG 0,0,1,1 CAPTION \"open\nBEGIN END", "(1): error: string not closed"},
        Refused{"D DIALOG 0,0,70000,1 BEGIN END", "does not fit in 16 bits"},
        Refused{"M MENU BEGIN\nMENUITEM \"a\", NOT 1\nEND", "(2): error: NOT is only allowed in styles"},
        Refused{"M MENU BEGIN\nPOPUP \"a\" BEGIN END\nEND", "(2): error: empty menu"},
        Refused{"M MENU BEGIN MENUITEM \"a\", 1 END\n\nm MENU BEGIN MENUITEM \"b\", 2 END",
                "(3): error: a resource of this type and name exists already"},
        Refused{"B BITMAP \"not_png.txt\"", "(1): error: the image file"},
        Refused{"B BITMAP \"missing.png\"", "(1): error: cannot read the image file"},
        Refused{"#if 1\n#endif", "(1): error: #if is not supported"},
        Refused{"#include \"missing.h\"", "missing.h: error: cannot read the file"},
        Refused{"#define A B\n#define B A\nA MENU BEGIN MENUITEM \"a\", 1 END", "(3): error: macro"},
        Refused{"D DIALOG 0,0,1,1\nCAPTION \"a\\400\" BEGIN END", "(2): error: octal escape above"},
        Refused{"I ICON \"/dev/zero\"", "(1): error: cannot read the image file /dev/zero"},
        Refused{"#include \"/dev/zero\"", "/dev/zero: error: cannot read the file"}));

// A script that nests pop-ups without end must fail with a message, not exhaust the stack.
TEST(RcLimitsTest, DeeplyNestedPopupsAreRefused) {
    std::string script = "M MENU BEGIN\n";
    for (int i = 0; i < 100000; ++i) {
        script += "POPUP \"a\" BEGIN\n";
    }
    const rc::Compilation result = rc::CompileText(script, FixtureDir());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("(33): error: pop-up menus nested deeper than 32 levels"), std::string::npos)
        << result.error;
}

// Parentheses, signs and NOT nest without end in an expression as pop-ups do in a menu: the
// expression is refused with a message, and the compiler does not run out of stack.
TEST(RcLimitsTest, DeeplyNestedExpressionsAreRefused) {
    for (const char* open : {"(", "-", "~", "NOT "}) {
        std::string style;
        for (int i = 0; i < 200000; ++i) {
            style += open;
        }
        style += "1" + std::string(open[0] == '(' ? 200000 : 0, ')');
        const rc::Compilation result =
            rc::CompileText("D DIALOG 0,0,1,1\nSTYLE " + style + "\nBEGIN END\n", FixtureDir());
        EXPECT_FALSE(result.ok) << open;
        EXPECT_NE(result.error.find("(2): error: expression nested deeper than 64 levels"), std::string::npos)
            << open << ": " << result.error;
    }
}

// Each macro naming the one before twice doubles the text: thirty of them would make
// billions of tokens. The expansion is refused once it passes a bound, with the line.
TEST(RcLimitsTest, MacrosThatMultiplyWithoutBoundAreRefused) {
    std::string script = "#define A0 1\n";
    for (int i = 1; i <= 30; ++i) {
        script += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + "|A" +
                  std::to_string(i - 1) + "\n";
    }
    script += "D DIALOG 0,0,1,1\nSTYLE A30\nBEGIN END\n";
    const rc::Compilation result = rc::CompileText(script, FixtureDir());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("(33): error: macro A30 expands to more than"), std::string::npos)
        << result.error;
}

// Files that each include the next several times multiply like such macros: fifteen
// levels of two includes read the last file 32768 times. Both the files read and the
// tokens made are bounded, with a message instead of an exhausted memory or no end.
TEST(RcLimitsTest, IncludesThatMultiplyWithoutBoundAreRefused) {
    char dir[] = "/tmp/rc-includes-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::FILE* file = std::fopen((std::string(dir) + "/" + name).c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        std::fclose(file);
    };
    for (int level = 0; level < 15; ++level) {
        const std::string next = "#include \"" + std::to_string(level + 1) + ".rc\"\n";
        write(std::to_string(level) + ".rc", next + next);
    }
    std::string tokens;
    for (int i = 0; i < 1000; ++i) {
        tokens += "1 ";
    }
    struct Case {
        std::string leaf;
        const char* error;
    };
    for (const Case& c : {Case{tokens + "\n", "the script makes more than 1048576 tokens"},
                          Case{"\n", "more than 4096 files read"}}) {
        write("15.rc", c.leaf);
        const rc::Compilation result = rc::CompileText("#include \"0.rc\"\n", dir);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
    std::filesystem::remove_all(dir);
}

// Nor is a device opened to see what it is (a terminal opened so becomes the controlling
// terminal of a process that has none).
TEST(RcLimitsTest, ADeviceIsRefusedUnopened) {
    const std::optional<bool> taken = test_support::OpeningTakesATerminal([](const std::string& terminal) {
        if (rc::CompileText("I ICON \"" + terminal + "\"", FixtureDir()).ok ||
            rc::CompileText("#include \"" + terminal + "\"", FixtureDir()).ok) {
            ::_exit(2);
        }
    });
    if (!taken) {
        GTEST_SKIP() << "no pseudo-terminal here";
    }
    EXPECT_FALSE(*taken);
}

// Reading a FIFO as an image would wait for a writer for ever; it is refused at once.
TEST(RcLimitsTest, AFifoIsNoImageFile) {
    char dir[] = "/tmp/rc-fifo-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string fifo = std::string(dir) + "/picture.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const rc::Compilation result = rc::CompileText("B BITMAP \"" + fifo + "\"", FixtureDir());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot read the image file"), std::string::npos) << result.error;
    unlink(fifo.c_str());
    rmdir(dir);
}

}  // namespace

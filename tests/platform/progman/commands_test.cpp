// The strict reader of program manager command texts: what the installer sends is read
// exactly, and any malformed text is refused as a whole.
#include "platform/progman/commands.h"

#include <gtest/gtest.h>

namespace {

using progman::Command;
using progman::ParseCommands;
using progman::ParseResult;
using progman::Verb;

// Feeds literal command texts to ParseCommands and checks the fields, the order of the commands
// and the wording of errors. Single well-formed commands go through Only, which expects success
// with one command, while the malformed texts form a parameter list that runs through one test
// body. The tests share no state, as each looks only at the results of its own calls.
class CommandsTest : public ::testing::Test {
  protected:
    static Command Only(const std::string& text) {
        const ParseResult result = ParseCommands(text);
        EXPECT_TRUE(result.ok()) << text << ": " << result.error;
        EXPECT_EQ(result.commands.size(), 1u) << text;
        // The checks above only record a failure, since gtest's ASSERT macros need a function
        // returning void. An empty result therefore reaches this line and must not be indexed.
        return result.commands.empty() ? Command{} : result.commands[0];
    }
};

TEST_F(CommandsTest, ReadsTheInstallersCommands) {
    Command create = Only("[CreateGroup(Bobinex)]");
    EXPECT_EQ(create.verb, Verb::kCreateGroup);
    EXPECT_EQ(create.group, "Bobinex");

    Command show = Only("[ShowGroup(Bobinex,1)]");
    EXPECT_EQ(show.verb, Verb::kShowGroup);
    EXPECT_EQ(show.group, "Bobinex");
    EXPECT_EQ(show.showCommand, 1);

    Command plain = Only("[AddItem(/home/u/bobinex/bobx,Bobinex)]");
    EXPECT_EQ(plain.verb, Verb::kAddItem);
    EXPECT_EQ(plain.program, "/home/u/bobinex/bobx");
    EXPECT_EQ(plain.title, "Bobinex");
    EXPECT_EQ(plain.iconFile, "");
    EXPECT_EQ(plain.iconIndex, 0);

    Command icon = Only("[AddItem(/home/u/bobinex/bobx,Bobinex,/home/u/bobinex/bobx.png,3)]");
    EXPECT_EQ(icon.iconFile, "/home/u/bobinex/bobx.png");
    EXPECT_EQ(icon.iconIndex, 3);
}

TEST_F(CommandsTest, ReadsSeveralCommandsInOrder) {
    // Blanks and line breaks may stand before, between and after the bracketed commands, and the
    // verbs match in any letter case.
    const ParseResult result = ParseCommands("  [CreateGroup(A)]\r\n[showgroup(A,1)][ADDITEM(/p,t)]\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.commands.size(), 3u);
    EXPECT_EQ(result.commands[0].verb, Verb::kCreateGroup);
    EXPECT_EQ(result.commands[1].verb, Verb::kShowGroup);
    EXPECT_EQ(result.commands[2].verb, Verb::kAddItem);
}

TEST_F(CommandsTest, TrimsBlanksAroundArgumentsAndKeepsThoseInside) {
    // Four arguments are given here: the third is empty and the fourth a lone blank, and both read
    // as if they had been left out.
    Command item = Only("[AddItem( /home/u/mes films/bobx , Gestion des K7 ,, )]");
    EXPECT_EQ(item.program, "/home/u/mes films/bobx");
    EXPECT_EQ(item.title, "Gestion des K7");
    EXPECT_EQ(item.iconFile, "");
    EXPECT_EQ(item.iconIndex, 0);
}

TEST_F(CommandsTest, QuotedArgumentsMayHoldDelimiters) {
    // Trimming stops at the quotes, so the blank after the last comma stays in the title.
    Command item = Only("[AddItem(\"/opt/a,b (c)/bobx\",\"Films [VO], \")]");
    EXPECT_EQ(item.program, "/opt/a,b (c)/bobx");
    EXPECT_EQ(item.title, "Films [VO], ");
}

TEST_F(CommandsTest, KeepsCp1252Letters) {
    // The letters stay single CP1252 bytes here; the parser does not turn them into UTF-8.
    EXPECT_EQ(Only("[CreateGroup(Vid\xE9oth\xE8que \x9C uvres)]").group, "Vid\xE9oth\xE8que \x9C uvres");
}

class MalformedCommandTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedCommandTest, IsRefusedAsAWhole) {
    const ParseResult result = ParseCommands(GetParam());
    EXPECT_FALSE(result.ok()) << GetParam();
    EXPECT_FALSE(result.error.empty());
    // In "[CreateGroup(A)][Reload(A)]" the first command is well formed, yet it must not be handed
    // out, or a caller could carry out half a text.
    EXPECT_TRUE(result.commands.empty()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedCommandTest,
    ::testing::Values("", " \r\n", "CreateGroup(A)", "[CreateGroup(A)", "[CreateGroup(A))]",
                      "[CreateGroup A]", "[CreateGroup (A)]", "[CreateGroup(A)]x", "[CreateGroup(A)] [",
                      "[CreateGroup()]", "[CreateGroup(  )]", "[CreateGroup(A,B)]", "[CreateGroup(a(b))]",
                      "[CreateGroup(\"A)]", "[CreateGroup(\"A\"B)]", "[CreateGroup(A\nB)]",
                      "[CreateGroup(A\x01)]", "[CreateGroup(\"A\x7F\")]", "[CreateGroup(A\x81)]",
                      "[ShowGroup(A)]", "[ShowGroup(A,0)]", "[ShowGroup(A,9)]", "[ShowGroup(A,-1)]",
                      "[ShowGroup(A,+1)]", "[ShowGroup(A,1x)]", "[ShowGroup(A,)]", "[ShowGroup(,1)]",
                      "[AddItem(/p)]", "[AddItem(,t)]", "[AddItem(/p,t,/i,x)]", "[AddItem(/p,t,/i,-1)]",
                      "[AddItem(/p,t,/i,32768)]", "[AddItem(/p,t,/i,0,5)]", "[DeleteGroup(A)]", "[(A)]",
                      "[CreateGroup(A)][Reload(A)]", "[CreateGroup(A)][AddItem(/p)]"));

TEST(CommandsErrorTest, NamesTheOffsetOfTheFault) {
    // The first command fills offsets 0 to 15 and the second bracket is at 16, so 17 is the S of
    // ShowGroup: a bad argument value is reported at its verb.
    EXPECT_EQ(ParseCommands("[CreateGroup(A)][ShowGroup(A,9)]").error,
              "at offset 17: show command is not a number from 1 to 8");
    // A syntax fault is reported at the character itself: offset 14 is the ']' found where ')' was
    // due.
    EXPECT_EQ(ParseCommands("[CreateGroup(A]").error, "at offset 14: expected ')'");
}

}  // namespace

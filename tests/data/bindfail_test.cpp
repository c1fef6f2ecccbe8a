// What a user is told when the collection cannot be bound: each failure a user can cause
// stops the program with its assertion on standard error and gives the message box its
// French line, naming the folder and, for a data file of another layout, the first
// difference.
#include "data/bindfail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/bobxdat.h"
#include "platform/win/kernel/cp1252.h"
#include "platform/win/kernel/fatal.h"
#include "tests/support/temp_collection.h"

namespace {

namespace fs = std::filesystem;

// The message box as a test sees it: the line, then the message, on standard error.
void PrintExplanation(const char* message) {
    std::fprintf(stderr, "[line] %s\n", platform::FatalExplanation());
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The shipped schema with one change, its line `from` becoming `to`.
std::string ShippedSchemaWith(const std::string& from, const std::string& to) {
    std::string text = Read(TempCollection::ShippedSchema());
    text.replace(text.find(from), from.size(), to);
    return text;
}

// A working directory as a user may leave it.
struct Case {
    const char* name;
    void (*prepare)(const std::string& dir);
    const char* condition;  // of the assertion on standard error
    const char* line;       // the box's line; "%s" stands for the directory
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

void NoSchema(const std::string&) {}

void DataFileOfAnotherLayout(const std::string& dir) {
    fs::copy_file(TempCollection::ShippedSchema(), dir + "/bobinot.dbd");
    DataBase made;
    if (made.dbopen(D_OPEN, dir.c_str(), "bobinot.dbd") != 0) {
        std::_Exit(1);
    }
    made.db_close();
    Write(dir + "/bobinot.dbd", ShippedSchemaWith("field Texte char 71", "field Texte char 72"));
}

void SchemaWithoutASet(const std::string& dir) {
    fs::copy_file(TempCollection::Fixture("schemas/no_cast_film.dbd"), dir + "/bobinot.dbd");
}

void NotADataFile(const std::string& dir) {
    fs::copy_file(TempCollection::ShippedSchema(), dir + "/bobinot.dbd");
    Write(dir + "/bobinot.db", "Ceci n'est pas une base de données, mais une lettre.\n");
}

const Case kCases[] = {
    {"NoSchema", NoSchema, "dbopen(D_OPEN, pDbDir, pDbName) == 0",
     "Le schéma bobinot.dbd est introuvable dans %s.\nLancez Bobinex dans le dossier de votre collection"},
    {"DataFileOfAnotherLayout", DataFileOfAnotherLayout, "dbopen(D_OPEN, pDbDir, pDbName) == 0",
     "Le fichier bobinot.db a été créé pour un autre schéma : le fichier porte « record Film size 123 key "
     "Titre » là où le schéma porte « record Film size 124 key Titre ».\nRemettez dans %s le schéma"},
    {"SchemaWithoutASet", SchemaWithoutASet, "data_base->getmemname(memname, &ownmemnbr) == 0",
     "Le schéma bobinot.dbd de %s ne décrit pas les fiches de Bobinex."},
    {"NotADataFile", NotADataFile, "dbopen(D_OPEN, pDbDir, pDbName) == 0",
     "La collection de %s ne peut pas être ouverte : le schéma bobinot.dbd n'est pas valide, ou le "
     "fichier bobinot.db est illisible ou n'a pas été créé par Bobinex."},
};

class BindingFailureTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        // An accented folder: its name reaches the box in the program's CP1252.
        dir_ = (fs::temp_directory_path() / u8"bobx-Vidéos-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir_.data()), nullptr);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Expected() const {
        std::string line = GetParam().line;
        const std::size_t at = line.find("%s");
        return "[line] " + (at == std::string::npos ? line : line.replace(at, 2, platform::Utf8ToCp1252(dir_)));
    }

    std::string dir_;
};

TEST_P(BindingFailureTest, StopsWithTheAssertionAndGivesTheBoxItsLine) {
    const Case& c = GetParam();
    EXPECT_EXIT(
        {
            c.prepare(dir_);
            if (chdir(dir_.c_str()) != 0) {
                std::_Exit(1);
            }
            platform::SetFatalMessageHook(PrintExplanation);
            BindDatabaseExplained();
        },
        ::testing::ExitedWithCode(3),
        ::testing::AllOf(::testing::HasSubstr(std::string("Assertion failed: ") + c.condition + ", file "),
                         ::testing::HasSubstr(Expected())));
}

INSTANTIATE_TEST_SUITE_P(Directories, BindingFailureTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Once bound, a later failure is the program's own: no line for it.
TEST(BindingFailureAfterwards, AFailureAfterTheBindingHasNoLine) {
    EXPECT_EXIT(
        {
            TempCollection c;
            platform::SetFatalMessageHook(PrintExplanation);
            BX_ASSERT(c.path().empty());
        },
        ::testing::ExitedWithCode(3), ::testing::EndsWith("[line] \n"));
}

}  // namespace

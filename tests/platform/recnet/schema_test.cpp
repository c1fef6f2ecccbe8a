// Schema texts: the shipped schema's layouts, and the one-line error naming file and line
// for each kind of fault.
#include "platform/recnet/schema.h"

#include <gtest/gtest.h>

#include "tests/platform/recnet/recnet_fixture.h"

namespace {

using recnet::ParseSchema;
using recnet::Schema;

// Feeds whole schema texts to ParseSchema and checks either the Schema it fills or the line it
// leaves in the error string. The shipped text is compared with a table of sizes and keys, faulty
// texts run through one parameterized test, and a last case covers layout the parser has to
// tolerate. No database is opened, so a failure here points at the parser rather than at storage.
TEST(SchemaTest, TheShippedSchemaHasTheRecordLayoutsOfTheProgram) {
    Schema s;
    std::string error;
    ASSERT_TRUE(ParseSchema(recnet_test::ShippedSchema(), "bobinot.dbd", s, error)) << error;
    // The sizes are the ones Collection::Bind passes for its read buffers, so a layout change has
    // to be made in both places.
    const struct {
        const char* name;
        int size;
        const char* key;
        bool repeats;
    } expected[] = {{"Acteur", 21, "Nom", false},      {"Cast", 21, "Nom", true},
                    {"Film", 123, "Titre", false},     {"Genre", 21, "Libelle", false},
                    {"Realisateur", 21, "Nom", false}, {"ReferenceK7", 24, "RefNbr", false}};
    ASSERT_EQ(s.records.size(), 6u);
    for (const auto& e : expected) {
        const int i = s.FindRecord(e.name);
        // The index subscripts the records just below, so a negative "not found" has to stop the
        // test first.
        ASSERT_GE(i, 0) << e.name;
        EXPECT_EQ(s.records[i].size, e.size) << e.name;
        EXPECT_EQ(s.records[i].keyField().name, e.key) << e.name;
        // The fixture's Record copies the key to the start of the buffer, which only works while
        // each key sits at offset 0.
        EXPECT_EQ(s.records[i].keyField().offset, 0) << e.name;
        EXPECT_EQ(s.records[i].keyRepeats, e.repeats) << e.name;
    }
    const recnet::RecordDef& film = s.records[s.FindRecord("Film")];
    EXPECT_EQ(film.fields.back().name, "Valeur");
    // Offset 119 in a record of 123 bytes leaves four bytes for the last field.
    EXPECT_EQ(film.fields.back().offset, 119);
    ASSERT_EQ(s.sets.size(), 5u);
    for (const recnet::SetDef& set : s.sets) {
        // The expected flag is derived from the owner, so the loop fails both when a set from Cast
        // loses it and when another set gains it.
        const bool fromCast = s.records[set.owner].name == "Cast";
        EXPECT_EQ(set.manyOwners, fromCast)
            << s.records[set.owner].name << " -> " << s.records[set.member].name;
    }
}

struct BadSchema {
    const char* text;
    const char* error;  // what the error line must hold
};

class SchemaErrorTest : public ::testing::TestWithParam<BadSchema> {};

TEST_P(SchemaErrorTest, IsRefusedWithFileAndLine) {
    Schema s;
    std::string error;
    EXPECT_FALSE(ParseSchema(GetParam().text, "x.dbd", s, error));
    // A substring is enough, so a case may pin only the place, as "x.dbd:2:" does for the
    // 70000-byte field.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

#define REC_A "record A\nfield N char 9\nkey N\n"

INSTANTIATE_TEST_SUITE_P(
    Faults, SchemaErrorTest,
    ::testing::Values(
        BadSchema{"", "x.dbd: no record type"}, BadSchema{"# only a comment\n", "x.dbd: no record type"},
        BadSchema{REC_A "set A B\n", "x.dbd:4: set names unknown record type 'B'"},
        BadSchema{REC_A "set Z A\n", "x.dbd:4: set names unknown record type 'Z'"},
        BadSchema{REC_A "set A A\nset A A many\n", "x.dbd:5: set from 'A' to 'A' is declared twice"},
        BadSchema{REC_A "sets A A\n", "x.dbd:4: unknown declaration 'sets'"},
        BadSchema{"field N char 9\n", "x.dbd:1: field outside a record type"},
        BadSchema{"record A\nfield N text 9\nkey N\n", "x.dbd:2: unknown field type 'text'"},
        BadSchema{"record A\nfield N char\nkey N\n", "x.dbd:2: expected 'field NAME char SIZE'"},
        BadSchema{"record A\nfield N char 0\nkey N\n", "x.dbd:2: a char field needs at least one byte"},
        BadSchema{"record A\nfield N char 70000\nkey N\n", "x.dbd:2:"},
        BadSchema{"record A\nfield N char 9\nfield N int16\n", "x.dbd:3: field 'N' is declared twice"},
        BadSchema{"record A\nfield N char 9\nkey M\n", "x.dbd:3: key 'M' is not a field of 'A'"},
        BadSchema{"record A\nfield N int32\nkey N\n", "x.dbd:3: key 'N' must be a char field"},
        BadSchema{"record A\nfield N char 9\nkey N\nkey N\n", "x.dbd:4: record type 'A' has a key already"},
        BadSchema{"record A\nfield N char 9\nkey N twice\n", "x.dbd:3: expected 'key FIELD'"},
        BadSchema{"\nrecord A\nfield N char 9\n", "x.dbd:2: record type 'A' has no key"},
        BadSchema{"record A\nrecord B\n", "x.dbd:1: record type 'A' has no field"},
        BadSchema{REC_A REC_A, "x.dbd:4: record type 'A' is declared twice"},
        BadSchema{"record 9A\n", "x.dbd:1: expected 'record NAME'"},
        BadSchema{"record A\"B\n", "x.dbd:1: expected 'record NAME'"}));

TEST(SchemaTest, CommentsBlanksAndWindowsLineEndsAreAllowed) {
    Schema s;
    std::string error;
    // With Windows line ends, a carriage return left on the line would stick to its last word, and
    // neither "repeats" nor "many" would be recognized.
    ASSERT_TRUE(ParseSchema(
        "  # schema\r\n\r\nrecord A   # a\r\n\tfield N char 9\r\n key N repeats\r\nset A A many\r\n", "x.dbd",
        s, error))
        << error;
    EXPECT_TRUE(s.records[0].keyRepeats);
    EXPECT_TRUE(s.sets[0].manyOwners);
}

}  // namespace

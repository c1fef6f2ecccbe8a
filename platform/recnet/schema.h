// The schema of a record database: record types with their fields and key, and the sets
// between them, as read from a schema text file (the format is documented in
// dist/bobinot.dbd). Internal to the record database.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace recnet {

enum class FieldType { Char, Int16, Int32, Float32 };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Char;
    int offset = 0;
    int size = 0;
};

struct RecordDef {
    std::string name;
    std::vector<FieldDef> fields;  // in stored order, without padding
    int size = 0;                  // bytes of one record
    int key = -1;                  // index of the key field in `fields`
    bool keyRepeats = false;
    int firstFieldNumber = 0;   // field numbers run over the whole schema
    std::vector<int> owns;      // indices of the sets this type owns, in schema order
    std::vector<int> memberOf;  // indices of the sets this type is a member of
    int line = 0;

    const FieldDef& keyField() const { return fields[key]; }
};

struct SetDef {
    int owner = 0;   // index of the owner record type
    int member = 0;  // index of the member record type
    bool manyOwners = false;
    int line = 0;
};

struct Schema {
    std::vector<RecordDef> records;
    std::vector<SetDef> sets;

    // One line per type, field and set: what the data file stores to recognise its layout.
    std::vector<std::string> LayoutLines() const;
    // Index of the record type with this name, or -1.
    int FindRecord(std::string_view name) const;
};

// Parses schema text. On failure returns false and sets `error` to one line of the form
// "<fileName>:<line>: <what is wrong>" (or "<fileName>: ..." for the file as a whole).
bool ParseSchema(std::string_view text, const std::string& fileName, Schema& schema, std::string& error);

// Reads and parses a schema file; a file that cannot be read is reported the same way.
bool LoadSchema(const std::string& path, Schema& schema, std::string& error);

}  // namespace recnet

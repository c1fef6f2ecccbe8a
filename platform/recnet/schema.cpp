// Reading a schema text: one declaration per line, checked as it is read, then the sets
// resolved against the record types once the whole file is known.
#include "platform/recnet/schema.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace recnet {
namespace {

// Record compares the count before adding, so the 255th type is accepted and the 256th is refused.
constexpr int kMaxRecordTypes = 255;  // record numbers are 8-bit, 0 is never a type
constexpr int kMaxRecordSize = 65535;
constexpr int kMaxFieldNumber = 65535;

// Accepts 1 to 64 ASCII letters, digits and underscores, not starting with a digit: film_2 passes,
// 2film does not. Blanks and dots are excluded, which keeps the words and the TYPE.FIELD pairs in
// LayoutLines unambiguous.
bool IsName(const std::string& word) {
    if (word.empty() || word.size() > 64 || (word[0] >= '0' && word[0] <= '9')) {
        return false;
    }
    for (char c : word) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// Without a '#', find gives npos and substr keeps the whole line. A line that holds only a comment
// gives an empty list, which Line accepts as blank.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// These words become part of the layout lines, so changing one changes the layout text of every
// schema that uses the type.
const char* TypeName(FieldType type) {
    switch (type) {
        case FieldType::Char:
            return "char";
        case FieldType::Int16:
            return "int16";
        case FieldType::Int32:
            return "int32";
        case FieldType::Float32:
            return "float32";
    }
    return "?";
}

// A set may be declared before its record types, so the names wait here as text. The line is kept
// so that an error found in Finish still points at the declaration.
struct PendingSet {
    std::string owner, member;
    bool many = false;
    int line = 0;
};

// Takes the lines in file order through Line, then one call of Finish. At most one record type is
// open at a time, always the last in the schema. Once a call returns false, error() holds the
// message and the schema is only partly filled.
class Parser {
  public:
    Parser(const std::string& fileName, Schema& schema) : file_(fileName), schema_(schema) {}

    bool Line(int number, const std::string& text) {
        line_ = number;
        const std::vector<std::string> w = Words(text);
        if (w.empty()) {
            return true;
        }
        if (w[0] == "record") {
            return Record(w);
        }
        if (w[0] == "field") {
            return Field(w);
        }
        if (w[0] == "key") {
            return Key(w);
        }
        if (w[0] == "set") {
            return Set(w);
        }
        // Keywords are compared exactly, so 'Record' ends up here too.
        return Fail("unknown declaration '" + w[0] + "' (expected record, field, key or set)");
    }

    // The last record type has no later declaration to close it, so it is closed and checked here
    // before the sets are resolved.
    bool Finish() {
        if (!CloseRecord()) {
            return false;
        }
        if (schema_.records.empty()) {
            // Set without Fail, because this error concerns the whole file and carries no line
            // number.
            error_ = file_ + ": no record type is declared";
            return false;
        }
        for (const PendingSet& p : pending_) {
            if (!ResolveSet(p)) {
                return false;
            }
        }
        return true;
    }

    const std::string& error() const { return error_; }

  private:
    // Returns false in every case, so that callers can write 'return Fail(...)' or 'condition ||
    // Fail(...)'.
    bool Fail(const std::string& what) {
        error_ = file_ + ":" + std::to_string(line_) + ": " + what;
        return false;
    }

    // The pointer leads into the records vector, and the push_back in Record may move its
    // elements. Fetch it anew in each method rather than keeping it.
    RecordDef* Open() { return open_ ? &schema_.records.back() : nullptr; }

    // Runs at each record and set line and at the end of the text; with no type open it succeeds.
    // After a set line nothing is open, so a field that follows is refused.
    bool CloseRecord() {
        RecordDef* r = Open();
        open_ = false;
        if (r == nullptr) {
            return true;
        }
        // keyField() indexes fields[key] unchecked, so no type may get past this point with key
        // still -1.
        if (r->fields.empty() || r->key < 0) {
            // The fault shows only at a later line; the message should name the line that declared
            // the type.
            line_ = r->line;
            return Fail("record type '" + r->name + (r->fields.empty() ? "' has no field" : "' has no key"));
        }
        return true;
    }

    bool Record(const std::vector<std::string>& w) {
        if (!CloseRecord()) {
            return false;
        }
        if (w.size() != 2 || !IsName(w[1])) {
            return Fail("expected 'record NAME'");
        }
        if (schema_.FindRecord(w[1]) >= 0) {
            return Fail("record type '" + w[1] + "' is declared twice");
        }
        if (static_cast<int>(schema_.records.size()) == kMaxRecordTypes) {
            return Fail("more than 255 record types");
        }
        RecordDef r;
        r.name = w[1];
        r.line = line_;
        // Field i of this type has number firstFieldNumber + i. If the first type has three
        // fields, they are 1 to 3 and the second type starts at 4.
        r.firstFieldNumber = nextFieldNumber_;
        schema_.records.push_back(std::move(r));
        open_ = true;
        return true;
    }

    // Reads w[2] unchecked: Field has made sure of at least three words.
    bool ParseType(const std::vector<std::string>& w, FieldDef& f) {
        static const struct {
            const char* name;
            FieldType type;
            int size;
        } kFixed[] = {{"int16", FieldType::Int16, 2},
                      {"int32", FieldType::Int32, 4},
                      {"float32", FieldType::Float32, 4}};
        if (w[2] == "char") {
            // Only digits, and at most five of them, reach stoi, so it cannot throw: the largest
            // value is 99999. The upper limit is left to the record size check in Field.
            if (w.size() != 4 || w[3].find_first_not_of("0123456789") != std::string::npos ||
                w[3].size() > 5) {
                return Fail("expected 'field NAME char SIZE'");
            }
            f.type = FieldType::Char;
            f.size = std::stoi(w[3]);
            return f.size >= 1 || Fail("a char field needs at least one byte");
        }
        for (const auto& t : kFixed) {
            if (w[2] == t.name) {
                f.type = t.type;
                f.size = t.size;
                return w.size() == 3 || Fail("expected 'field NAME " + w[2] + "'");
            }
        }
        return Fail("unknown field type '" + w[2] + "' (expected char, int16, int32 or float32)");
    }

    bool Field(const std::vector<std::string>& w) {
        RecordDef* r = Open();
        if (r == nullptr) {
            return Fail("field outside a record type");
        }
        if (w.size() < 3 || !IsName(w[1])) {
            return Fail("expected 'field NAME TYPE'");
        }
        for (const FieldDef& f : r->fields) {
            if (f.name == w[1]) {
                return Fail("field '" + w[1] + "' is declared twice in '" + r->name + "'");
            }
        }
        FieldDef f;
        f.name = w[1];
        if (!ParseType(w, f)) {
            return false;
        }
        // Fields are packed: a char field of 5 bytes followed by an int32 gives offsets 0 and 5
        // and a size of 9. A number may therefore lie at an unaligned offset.
        f.offset = r->size;
        // Both limits are tested before anything is changed, so a refused field leaves the record
        // type and the numbering as they were.
        if (r->size + f.size > kMaxRecordSize) {
            return Fail("record type '" + r->name + "' is longer than 65535 bytes");
        }
        if (nextFieldNumber_ > kMaxFieldNumber) {
            return Fail("more than 65535 fields");  // field numbers are 16-bit
        }
        r->size += f.size;
        r->fields.push_back(f);
        ++nextFieldNumber_;
        return true;
    }

    bool Key(const std::vector<std::string>& w) {
        RecordDef* r = Open();
        if (r == nullptr) {
            return Fail("key outside a record type");
        }
        if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[2] != "repeats")) {
            return Fail("expected 'key FIELD' or 'key FIELD repeats'");
        }
        if (r->key >= 0) {
            return Fail("record type '" + r->name + "' has a key already");
        }
        // Only the fields read so far are searched, so the key line must come after the field it
        // names.
        for (int i = 0; i < static_cast<int>(r->fields.size()); ++i) {
            if (r->fields[i].name == w[1]) {
                if (r->fields[i].type != FieldType::Char) {
                    return Fail("key '" + w[1] + "' must be a char field");
                }
                r->key = i;
                r->keyRepeats = w.size() == 3;
                return true;
            }
        }
        return Fail("key '" + w[1] + "' is not a field of '" + r->name + "'");
    }

    // The names are not checked here; one that matches no record type is refused in ResolveSet.
    bool Set(const std::vector<std::string>& w) {
        if (!CloseRecord()) {
            return false;
        }
        if (w.size() < 3 || w.size() > 4 || (w.size() == 4 && w[3] != "many")) {
            return Fail("expected 'set OWNER MEMBER' or 'set OWNER MEMBER many'");
        }
        pending_.push_back({w[1], w[2], w.size() == 4, line_});
        return true;
    }

    bool ResolveSet(const PendingSet& p) {
        line_ = p.line;
        SetDef s;
        s.owner = schema_.FindRecord(p.owner);
        s.member = schema_.FindRecord(p.member);
        s.manyOwners = p.many;
        s.line = p.line;
        if (s.owner < 0 || s.member < 0) {
            return Fail("set names unknown record type '" + (s.owner < 0 ? p.owner : p.member) + "'");
        }
        // The pair alone counts, so repeating it with 'many' added is refused as well. The
        // opposite direction is a set of its own.
        for (const SetDef& other : schema_.sets) {
            if (other.owner == s.owner && other.member == s.member) {
                return Fail("set from '" + p.owner + "' to '" + p.member + "' is declared twice");
            }
        }
        // Taken before the push_back, this is the place the set will get. The position in owns and
        // memberOf, counted from 1, is the number by which callers name the set.
        const int index = static_cast<int>(schema_.sets.size());
        schema_.records[s.owner].owns.push_back(index);
        schema_.records[s.member].memberOf.push_back(index);
        schema_.sets.push_back(s);
        return true;
    }

    std::string file_;
    Schema& schema_;
    std::vector<PendingSet> pending_;
    std::string error_;
    int line_ = 0;
    int nextFieldNumber_ = 1;  // 0 is never a field: an unbound descriptor names nothing
    bool open_ = false;
};

}  // namespace

// Gives an index from 0; the record number callers use is one higher.
int Schema::FindRecord(std::string_view name) const {
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        if (records[i].name == name) {
            return i;
        }
    }
    return -1;
}

// The lines follow declaration order, so reordering types, fields or sets changes the result,
// while comments and blank lines in the schema text do not. Needs a parsed schema, since each type
// must have its key.
std::vector<std::string> Schema::LayoutLines() const {
    std::vector<std::string> lines{"recnet layout 1"};
    for (const RecordDef& r : records) {
        lines.push_back("record " + r.name + " size " + std::to_string(r.size) + " key " + r.keyField().name +
                        (r.keyRepeats ? " repeats" : ""));
        for (const FieldDef& f : r.fields) {
            lines.push_back("field " + r.name + "." + f.name + " " + TypeName(f.type) + " offset " +
                            std::to_string(f.offset) + " size " + std::to_string(f.size));
        }
    }
    for (const SetDef& s : sets) {
        lines.push_back("set " + records[s.owner].name + " " + records[s.member].name +
                        (s.manyOwners ? " many" : ""));
    }
    return lines;
}

// Stops at the first error. The old content of schema is gone in either case, and after a failure
// it holds whatever was read up to there.
bool ParseSchema(std::string_view text, const std::string& fileName, Schema& schema, std::string& error) {
    schema = Schema{};
    Parser parser(fileName, schema);
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!parser.Line(++number, line)) {
            error = parser.error();
            return false;
        }
    }
    if (!parser.Finish()) {
        error = parser.error();
        return false;
    }
    return true;
}

bool LoadSchema(const std::string& path, Schema& schema, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the schema (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, and Finish then reports that no record type is
    // declared.
    text << in.rdbuf();
    return ParseSchema(text.str(), path, schema, error);
}

}  // namespace recnet

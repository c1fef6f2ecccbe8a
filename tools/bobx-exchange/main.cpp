// bobx-exchange: the collection's command-line tool, run in the directory of the
// database as bobx is. `bobx-exchange check` opens and binds the database and prints how
// many records of each type it holds, one "Type count" line per type; `export FILE` writes
// the collection to an exchange file and `import [--dry-run] FILE` adds what such a file
// holds (or only says what it would add).
#include <cstdio>
#include <cstring>

#include "data/bobxdat.h"
#include "tools/bobx-exchange/exchange_commands.h"

namespace {

// Binds the database for the life of the command; a failure ends the program with the
// binding's assertion message.
class DatabaseBinding {
  public:
    DatabaseBinding() { BindDatabase(); }
    ~DatabaseBinding() { UnbindDatabase(); }
    DatabaseBinding(const DatabaseBinding&) = delete;
    DatabaseBinding& operator=(const DatabaseBinding&) = delete;
};

int Usage() {
    std::fputs(
        "usage: bobx-exchange check | export FILE | import [--dry-run] FILE\n"
        "  check        open the collection of the current directory and count its records\n"
        "  export FILE  write the whole collection to the exchange file FILE\n"
        "  import FILE  add the records and links of the exchange file FILE that the\n"
        "               collection does not hold yet (all or nothing); with --dry-run,\n"
        "               only report what it would add and skip, changing nothing\n",
        stderr);
    return 2;
}

// Counts the records of one type by a key-order walk; -1 when the walk fails.
long Count(DbRecord& rcd) {
    long count = 0;
    int status = rcd.GetFirst();
    for (; status == 0; status = rcd.GetNext()) {
        ++count;
    }
    return status == D_NOMORE ? count : -1;
}

int Check() {
    DatabaseBinding binding;
    const struct {
        const char* name;
        DbRecord& rcd;
    } types[] = {{"Acteur", RcdActeur},
                 {"Cast", RcdCast},
                 {"Film", RcdFilm},
                 {"Genre", RcdGenre},
                 {"Realisateur", RcdRealisateur},
                 {"ReferenceK7", RcdReferenceK7}};
    int result = 0;
    for (const auto& t : types) {
        const long count = Count(t.rcd);
        if (count < 0) {
            std::fprintf(stderr, "bobx-exchange: cannot read the %s records\n", t.name);
            result = 1;
            continue;
        }
        std::printf("%-12s %ld\n", t.name, count);
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "check") == 0) {
        return Check();
    }
    if (argc == 3 && std::strcmp(argv[1], "export") == 0) {
        DatabaseBinding binding;
        return ExportCommand(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "import") == 0) {
        DatabaseBinding binding;
        return ImportCommand(argv[2]);
    }
    if (argc == 4 && std::strcmp(argv[1], "import") == 0 && std::strcmp(argv[2], "--dry-run") == 0) {
        DatabaseBinding binding;
        return ImportCommand(argv[3], true);
    }
    return Usage();
}

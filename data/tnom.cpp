// Conversions between the stored and the shown form of a person's name.
#include "data/tnom.h"

#include <cstring>
#include <string>
#include <vector>

#include "data/database.h"

namespace {

// The runs of characters other than commas, empty runs left out.
std::vector<std::string> RunsBetweenCommas(const char* text) {
    std::vector<std::string> runs;
    std::string run;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == '\0') {
            if (!run.empty()) {
                runs.push_back(run);
            }
            run.clear();
            if (*p == '\0') {
                break;
            }
        } else {
            run += *p;
        }
    }
    return runs;
}

// The stored form of `shown` cut at its blank at `blank`: the part after it, ", ", the part
// before it; cut to fit a field of `taille` bytes (closing zero included), *cut telling so.
std::string StoredAt(const std::string& shown, std::size_t blank, std::size_t taille, bool* cut = nullptr) {
    std::string stored = shown.substr(blank + 1) + ", " + shown.substr(0, blank);
    const bool longer = stored.size() > taille - 1;
    if (longer) {
        stored.resize(taille - 1);
    }
    if (cut) {
        *cut = longer;
    }
    return stored;
}

// `text` into the field of `taille` bytes, the rest of the field zeroed (a key is compared
// whole).
void PutField(char* field, std::size_t taille, const std::string& text) {
    std::memset(field, 0, taille);
    std::memcpy(field, text.data(), text.size());
}

}  // namespace

void decomposeNom(char* nom) {
    if (nom == nullptr || *nom == '\0') {
        return;
    }
    std::vector<std::string> runs = RunsBetweenCommas(nom);
    if (runs.empty()) {
        return;
    }
    std::string shown = runs[0];
    if (runs.size() >= 2) {
        // The first character of the second run is the blank after the comma.
        shown = runs[1].substr(1) + " " + runs[0];
    }
    // Never longer than the text it came from, so it fits where that text was.
    std::memcpy(nom, shown.c_str(), shown.size() + 1);
}

bool recomposeNom(char* nom, std::size_t taille) {
    if (nom == nullptr || taille == 0) {
        return false;
    }
    const char* blank = std::strrchr(nom, ' ');
    if (blank == nullptr || blank == nom) {
        return false;
    }
    bool cut = false;
    const std::string stored = StoredAt(nom, static_cast<std::size_t>(blank - nom), taille, &cut);
    std::memcpy(nom, stored.c_str(), stored.size() + 1);
    return cut;
}

int TrouverNom(DbRecord& personnes, char* nom, std::size_t taille) {
    const std::string shown = nom;
    recomposeNom(nom, taille);
    const int status = personnes.Find();
    if (status == 0) {
        return 0;
    }
    const std::string usual = nom;
    // recomposeNom cut at the last blank; the earlier ones, from the right (a blank at the
    // very start never counts).
    const std::size_t last = shown.rfind(' ');
    for (std::size_t blank = last == std::string::npos ? 0 : last; blank-- > 1;) {
        if (shown[blank] == ' ') {
            PutField(nom, taille, StoredAt(shown, blank, taille));
            if (personnes.Find() == 0) {
                return 0;
            }
        }
    }
    PutField(nom, taille, usual);
    return status;
}

// Conversions between the stored and the shown form of a person's name.
#include "data/tnom.h"

#include <algorithm>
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
    std::string stored =
        std::string(blank + 1) + ", " + std::string(nom, static_cast<std::size_t>(blank - nom));
    bool cut = stored.size() > taille - 1;
    if (cut) {
        stored.resize(taille - 1);
    }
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
    // recomposeNom cut at the last blank; try the earlier ones, from the right.
    std::size_t blank = shown.rfind(' ');
    while (blank != std::string::npos && blank > 1) {
        blank = shown.rfind(' ', blank - 1);
        if (blank == std::string::npos || blank == 0) {
            break;
        }
        std::string stored = shown.substr(blank + 1) + ", " + shown.substr(0, blank);
        stored.resize(std::min(stored.size(), taille - 1));
        std::memset(nom, 0, taille);
        std::memcpy(nom, stored.data(), stored.size());
        if (personnes.Find() == 0) {
            return 0;
        }
    }
    std::memset(nom, 0, taille);
    std::memcpy(nom, usual.data(), usual.size());
    return status;
}

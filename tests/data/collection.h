// Shared verbs of the entity tests: a temporary collection with the record buffers bound,
// and small helpers that store records, load films and read links back.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/bobxdat.h"
#include "data/database.h"
#include "data/fields.h"
#include "data/tfilm.h"
#include "platform/datevld/datevld.h"
#include "tests/support/temp_collection.h"

// A film to store, names in shown form as the form gives them:
// FilmSpec("Rio Bravo").K7("K001").Real("Howard Hawks").Acteurs({"John Wayne"}).
struct FilmSpec {
    explicit FilmSpec(const char* titre) : titre(titre) {}
    FilmSpec& K7(const char* ref) { return k7 = ref, *this; }
    FilmSpec& Real(const char* nom) { return realisateur = nom, *this; }
    FilmSpec& Genre(const char* libelle) { return genre = libelle, *this; }
    FilmSpec& Acteurs(std::vector<const char*> noms) { return acteurs = std::move(noms), *this; }
    FilmSpec& Date(const char* texte) { return date = texte, *this; }

    const char* titre;
    const char* k7 = "";
    const char* realisateur = "";
    const char* genre = "";
    std::vector<const char*> acteurs;
    const char* date = "";
    const char* annee = "1990";
};

class CollectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        STRDATE(date_du_jour, 6, 15, 2024);
        TFilm::pSortFilm = &TFilm::compare_titre;
    }

    static void Genre(const char* libelle) {
        std::memset(&UnGenre, 0, sizeof UnGenre);
        CopyField(UnGenre.Libelle, libelle);
        ASSERT_EQ(RcdGenre.Add(), 0) << libelle;
    }
    static void Realisateur(const char* nom) {
        std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
        CopyField(UnRealisateur.Nom, nom);
        ASSERT_EQ(RcdRealisateur.Add(), 0) << nom;
    }
    static void Acteur(const char* nom) {
        std::memset(&UnActeur, 0, sizeof UnActeur);
        CopyField(UnActeur.Nom, nom);
        ASSERT_EQ(RcdActeur.Add(), 0) << nom;
    }
    static void Cassette(const char* ref, std::int16_t duree = 180, const char* preteA = "",
                         std::int32_t date = 0) {
        std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
        CopyField(UneReferenceK7.RefNbr, ref);
        UneReferenceK7.Duree = duree;
        CopyField(UneReferenceK7.PreteA, preteA);
        UneReferenceK7.Date = date;
        ASSERT_EQ(RcdReferenceK7.Add(), 0) << ref;
    }

    // Fills a screen record as the film form would on OK.
    static void Screen(FilmEcran& ecran, char* genre, const FilmSpec& values) {
        ecran.Clear();
        ecran.GenreTexte = genre;
        CopyField(ecran.Titre, values.titre);
        CopyField(ecran.Annee, values.annee);
        CopyField(ecran.Duree, "95");
        CopyField(ecran.Date, values.date);
        CopyField(ecran.RefK7, values.k7);
        CopyField(ecran.Realisateur, values.realisateur);
        CopyField(genre, kTailleNom, values.genre);
        for (size_t i = 0; i < values.acteurs.size(); ++i) {
            ecran.NouveauxActeurs.Set(static_cast<int>(i), values.acteurs[i]);
        }
    }

    // Stores a new film through the film entity; returns its status.
    static int Film(const FilmSpec& values) {
        FilmEcran ecran;
        char genre[kTailleNom] = {};
        Screen(ecran, genre, values);
        RecFilm vide{};
        TFilm film(vide);
        return film.Ajouter(ecran);
    }

    // The film as the film list loads it (from its record, with its links); none if absent.
    static std::unique_ptr<TFilm> Load(const char* titre) {
        std::memset(&UnFilm, 0, sizeof UnFilm);
        CopyField(UnFilm.Titre, titre);
        if (RcdFilm.Find() != 0) {
            return nullptr;
        }
        return std::make_unique<TFilm>(UnFilm);
    }

    static bool FilmExists(const char* titre) { return Load(titre) != nullptr; }

    // Number of Cast records bearing exactly this name.
    static int CastCount(const char* nom) {
        std::memset(&UnCast, 0, sizeof UnCast);
        CopyField(UnCast.Nom, nom);
        int n = 0;
        for (int status = RcdCast.Find(); status == 0 && std::strcmp(UnCast.Nom, nom) == 0;
             status = RcdCast.GetNext()) {
            ++n;
        }
        return n;
    }

    static int CountRecords(DbRecord& rcd) {
        int n = 0;
        for (int status = rcd.GetFirst(); status == 0; status = rcd.GetNext()) {
            ++n;
        }
        return n;
    }

    // From now on the data file refuses `what` (INSERT, UPDATE or DELETE) on one of its
    // tables (rec_<Type> for records, set<N>_<Owner>_<Member> for the sets in schema order),
    // so that a test can make an operation fail in the middle.
    static void Refuse(const char* what, const char* table) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open("bobinot.db", &db), SQLITE_OK);
        std::string sql = std::string("CREATE TRIGGER refuse_") + what + "_" + table + " BEFORE " + what +
                          " ON \"" + table + "\" BEGIN SELECT RAISE(ABORT, 'refused'); END";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Titles of the films of the owner just made current, in set order.
    static std::vector<std::string> MemberTitles(DbSet& set) {
        std::vector<std::string> titles;
        for (int status = set.GetFirst(); status == 0; status = set.GetNext()) {
            titles.emplace_back(UnFilm.Titre);
        }
        return titles;
    }

    static std::vector<std::string> Texts(const BI_TCArrayAsVector& list) {
        std::vector<std::string> texts;
        for (int i = list.lowerBound(); i <= list.upperBound(); ++i) {
            texts.emplace_back(list[i]->c_str());
        }
        return texts;
    }

    static std::vector<std::string> Names(const std::vector<const char*>& names) {
        return {names.begin(), names.end()};
    }

    static std::string OneLine(const TSelEntry& entry) {
        entry.Afficher();
        return entry.GetFakeStruct()->text;
    }

    TempCollection collection_;
};

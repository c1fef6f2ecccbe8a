// TFilm: a film with what the database links to it (cassette, director, genre, actors).
// Moves its values between a film screen record, the record buffer and the entity, re-makes
// its links when it is added or changed, and orders films by one of four keys.
#pragma once

#include <array>
#include <vector>

#include "data/tnom.h"
#include "data/tselect.h"

struct RecFilm;

// Actor names of a screen record, one 21-byte slot each (20 characters and the zero). There
// are always at least six slots, as the film form's fields expect; a larger cast adds more.
class ActorSlots {
  public:
    static constexpr int kMinSlots = 6;

    ActorSlots() : slots_(kMinSlots) {}

    // Back to six empty slots.
    void Clear();
    int Size() const { return static_cast<int>(slots_.size()); }
    // Slot i; i must lie between 0 and Size() - 1.
    char* operator[](int i);
    const char* operator[](int i) const;
    // Writes name (cut to 20 characters) into slot i, adding slots up to i when needed.
    void Set(int i, const char* name);

  private:
    std::vector<std::array<char, kTailleNom>> slots_;
};

// The values a film form shows and edits. A form may own one (and then points GenreTexte
// at a genre buffer of its own); the entity's operations without a screen argument use the
// shared dsFilmEcran, whose GenreTexte starts at genreSelect.
struct FilmEcran {
    FilmEcran();
    FilmEcran(const FilmEcran&) = delete;
    FilmEcran& operator=(const FilmEcran&) = delete;

    // Empties the texts, the check states and the actor slots; GenreTexte is kept.
    void Clear();

    char Titre[36];
    char Annee[5];
    std::int16_t Vo;
    std::int16_t NB;
    char Duree[4];
    char Date[11];
    char RefK7[7];
    char Realisateur[kTailleNom];   // shown form, first names first
    ActorSlots Acteurs;             // as loaded, shown form; the first empty slot ends them
    ActorSlots NouveauxActeurs;     // as validated, shown form; empty slots are skipped
    BI_TCArrayAsVector GenreListe;  // the genre texts the form offers
    char* GenreTexte;               // the chosen genre's text buffer, or none (no genre)
};

// The genre text of the shared screen record's form.
extern char genreSelect[kTailleNom];
extern FilmEcran dsFilmEcran;

class TFilm : public TSelEntry {
  public:
    using Comparaison = int (*)(const TFilm&, const TFilm&);

    // A film from its record, with the links of the current Film record; a record with an
    // empty title (a new film) has no links. A date of 0 shows today's date.
    explicit TFilm(const RecFilm& rec);

    using TSelEntry::Afficher;
    // Title, genre, director and cassette reference separated by tabs (always three).
    void Afficher(std::ostream& out) const override;

    // The details pane's block of six lines at (column, row) of pc, drawn by pDessinBloc,
    // which the library owning the surfaces provides; nothing while there is none (the
    // data layer draws nothing itself: it links into programs without windows).
    static constexpr int kLignesBloc = 6;
    static constexpr int kTailleLigne = 256;
    using LignesDuBloc = char[kLignesBloc][kTailleLigne];
    using DessinBloc = void (*)(PaintContext& pc, int colonne, int ligne, const LignesDuBloc& lignes);
    static DessinBloc pDessinBloc;
    void Afficher(PaintContext& pc, int colonne, int ligne) const override;
    // The block's lines: title; genre, director and year; duration; colour and version;
    // actors; cassette and date. Each is cut to 255 characters.
    void LignesBloc(LignesDuBloc& lignes) const;
    // The printed list's block of six lines, made from the block's lines and printed by
    // pImpressionBloc, which the printed list sets when it opens its printer; nothing while
    // there is none (as for the details pane).
    using ImpressionBloc = void (*)(Printer& printer, const TFilm& film, const LignesDuBloc& lignes);
    static ImpressionBloc pImpressionBloc;
    void Afficher(Printer& printer) const override;
    // Equal / before by the current sort key (pSortFilm).
    int operator==(const TSelEntry& other) const override;
    int operator<(const TSelEntry& other) const override;
    BI_TCArrayAsVector* members() override { return &Members; }
    const char* identifiant() const override { return Titre; }

    // Status of the lookup by title.
    int getByKey() override { return ChercherTitre(Titre); }
    // Looks the film of that title (its first 35 bytes) up: UnFilm holds the key, then the
    // film when found, and the database's current film moves; RcdFilm.Find's status.
    static int ChercherTitre(const char* titre);
    // Copies the entity into the screen record (director and every actor in shown form, the
    // genre where GenreTexte points, else into genreSelect); Members gets the title.
    // Returns the status of the lookup.
    int fill() override { return fill(dsFilmEcran); }
    int fill(FilmEcran& ecran);
    // Stores the screen record as a new film with its links. 1 when the title exists; a
    // database status when a link cannot be made. On failure nothing is stored and the
    // entity is unchanged.
    int Ajouter() override { return Ajouter(dsFilmEcran); }
    int Ajouter(FilmEcran& ecran);
    // Rewrites the stored film from the screen record (keeping its Texte and Valeur) and
    // re-makes the links that changed; the cast is replaced as a whole when one was loaded.
    // 1 when the film is gone or cannot be rewritten; a database status when a link
    // cannot be changed. On failure nothing has changed.
    int Modifier(void*) override { return Modifier(dsFilmEcran); }
    int Modifier(FilmEcran& ecran);
    // Deletes the film with its Cast records; its cassette, director and genre remain.
    // 0 on success, else a database status with nothing changed.
    int Supprimer() override;

    // Screen record into UnFilm (cleared first). A film on no cassette has no date: the
    // screen's date is emptied and 0 stored.
    void TransfertZonesEcran(FilmEcran& ecran);
    // UnFilm and the screen record into the entity after a save; marks it modified.
    void TransfertZonesFichier(const FilmEcran& ecran);

    // Link operations on the current Film record. A director, genre, cassette or actor that
    // does not exist is not linked; they return 0 then, and the database's status when a
    // connection, disconnection, addition or deletion fails.
    // AjoutLienRealFilm and AjoutLienCastFilm turn the screen's names into stored form in
    // place, which TransfertZonesFichier then takes over.
    int AjoutLienRealFilm(FilmEcran& ecran);
    int AjoutLienGenreFilm(const FilmEcran& ecran);
    int AjoutLienK7Film(const FilmEcran& ecran);
    int AjoutLienCastFilm(FilmEcran& ecran);
    int SupprLienK7Film();
    int SupprLienRealFilm();
    int SupprLienGenreFilm();
    int SupprLienCastFilm();

    // The comparisons by sort key, locale-aware without regard to case; an empty field
    // comes before every other.
    static int compare_titre(const TFilm& a, const TFilm& b);
    static int compare_genre(const TFilm& a, const TFilm& b);
    static int compare_realis(const TFilm& a, const TFilm& b);
    static int compare_refnbr(const TFilm& a, const TFilm& b);

    static Comparaison pSortFilm;
    static BI_TCArrayAsVector Members;

    // The stored values, for printing, painting and tests.
    const char* annee() const { return Annee; }
    const char* duree() const { return Duree; }
    const char* date() const { return Date; }
    const char* refK7() const { return RefK7; }
    const char* realisateur() const { return Realisateur; }
    const char* genre() const { return Genre; }
    int vo() const { return Vo; }
    int nb() const { return NB; }
    const BI_TCArrayAsVector& acteurs() const { return Acteurs; }

  private:
    int LierNouveauFilm(FilmEcran& ecran);
    int RelierFilm(FilmEcran& ecran);

    char Titre[36];
    char Annee[5];
    std::int16_t Vo;
    std::int16_t NB;
    char Duree[4];
    char Date[11];
    char RefK7[7];
    char Realisateur[kTailleNom];
    char Genre[kTailleNom];
    BI_TCArrayAsVector Acteurs;
};

// The film entity: construction with its links, the screen record exchanges, the link
// operations and the four sort comparisons.
#include "data/tfilm.h"

#include <cstring>

#include "data/bobxdat.h"
#include "data/database.h"
#include "data/fields.h"
#include "platform/datevld/datevld.h"
#include "platform/recnet/database.h"
#include "platform/win/kernel/fatal.h"
#include "platform/win/kernel/lstring.h"

char genreSelect[kTailleNom];
FilmEcran dsFilmEcran;
TFilm::Comparaison TFilm::pSortFilm = &TFilm::compare_titre;
BI_TCArrayAsVector TFilm::Members(1, 0, 0);

TGalSelEntry::TGalSelEntry(const RecFilm& rec) : entity(new TFilm(rec)) {}

void ActorSlots::Clear() {
    slots_.assign(kMinSlots, {});
}

char* ActorSlots::operator[](int i) {
    BX_PRECONDITION(i >= 0 && i < Size());
    return slots_[static_cast<std::size_t>(i)].data();
}

const char* ActorSlots::operator[](int i) const {
    BX_PRECONDITION(i >= 0 && i < Size());
    return slots_[static_cast<std::size_t>(i)].data();
}

void ActorSlots::Set(int i, const char* name) {
    BX_PRECONDITION(i >= 0);
    if (i >= Size()) {
        slots_.resize(static_cast<std::size_t>(i) + 1);
    }
    CopyField(slots_[static_cast<std::size_t>(i)].data(), kTailleNom, name);
}

FilmEcran::FilmEcran() : GenreListe(19, 0, 10), GenreTexte(genreSelect) {
    Clear();
}

void FilmEcran::Clear() {
    Titre[0] = Annee[0] = Duree[0] = Date[0] = RefK7[0] = Realisateur[0] = '\0';
    Vo = NB = 0;
    Acteurs.Clear();
    NouveauxActeurs.Clear();
}

namespace {

// The genre text the screen gives, or none.
const char* GenreDonne(const FilmEcran& ecran) {
    return ecran.GenreTexte != nullptr && ecran.GenreTexte[0] != '\0' ? ecran.GenreTexte : nullptr;
}

// Films order by one text field; an empty field comes first.
int CompareField(const char* a, const char* b) {
    if (a[0] == '\0' || b[0] == '\0') {
        return (a[0] != '\0') - (b[0] != '\0');
    }
    return lstrcmpi(a, b);
}

// The names a save converts in place on the screen record, put back when the save fails
// so that the form can be confirmed again with the names it shows.
class NomsEcranGardes {
  public:
    explicit NomsEcranGardes(FilmEcran& ecran) : ecran_(ecran), nouveaux_(ecran.NouveauxActeurs) {
        CopyField(realisateur_, ecran.Realisateur);
    }
    ~NomsEcranGardes() {
        if (!garder_) {
            CopyField(ecran_.Realisateur, realisateur_);
            ecran_.NouveauxActeurs = nouveaux_;
        }
    }
    NomsEcranGardes(const NomsEcranGardes&) = delete;
    NomsEcranGardes& operator=(const NomsEcranGardes&) = delete;

    void Garder() { garder_ = true; }

  private:
    FilmEcran& ecran_;
    char realisateur_[kTailleNom];
    ActorSlots nouveaux_;
    bool garder_ = false;
};

}  // namespace

TFilm::TFilm(const RecFilm& rec) : Acteurs(3, 0, 1) {
    CopyField(Titre, rec.Titre);
    WriteDecimal(Annee, rec.Annee);
    Vo = rec.Vo;
    NB = rec.NB;
    WriteDecimal(Duree, rec.Duree);
    if (rec.Date != 0) {
        TODATE(Date, rec.Date);
    } else {
        CopyField(Date, date_du_jour);
    }
    RefK7[0] = Realisateur[0] = Genre[0] = '\0';
    if (rec.Titre[0] == '\0') {
        return;  // a new film, not in the database: the current Film record is another one
    }
    if (SetK7Film.GetOwner() == 0) {
        CopyField(RefK7, UneReferenceK7.RefNbr);
    }
    if (SetRealFilm.GetOwner() == 0) {
        CopyField(Realisateur, UnRealisateur.Nom);
    }
    if (SetGenreFilm.GetOwner() == 0) {
        CopyField(Genre, UnGenre.Libelle);
    }
    for (int status = SetFilmCast.GetFirst(); status == 0; status = SetFilmCast.GetNext()) {
        char nom[kTailleNom];
        CopyField(nom, UnCast.Nom);
        AppendTitle(Acteurs, nom);
    }
}

void TFilm::Afficher(std::ostream& out) const {
    out << Titre << '\t' << Genre << '\t' << Realisateur << '\t' << RefK7 << std::ends;
}

int TFilm::operator==(const TSelEntry& other) const {
    return pSortFilm(*this, static_cast<const TFilm&>(other)) == 0;
}

int TFilm::operator<(const TSelEntry& other) const {
    return pSortFilm(*this, static_cast<const TFilm&>(other)) < 0;
}

int TFilm::compare_titre(const TFilm& a, const TFilm& b) {
    return CompareField(a.Titre, b.Titre);
}
int TFilm::compare_genre(const TFilm& a, const TFilm& b) {
    return CompareField(a.Genre, b.Genre);
}
int TFilm::compare_realis(const TFilm& a, const TFilm& b) {
    return CompareField(a.Realisateur, b.Realisateur);
}
int TFilm::compare_refnbr(const TFilm& a, const TFilm& b) {
    return CompareField(a.RefK7, b.RefK7);
}

int TFilm::ChercherTitre(const char* titre) {
    std::memset(&UnFilm, 0, sizeof UnFilm);
    CopyField(UnFilm.Titre, titre);
    return RcdFilm.Find();
}

int TFilm::fill(FilmEcran& ecran) {
    int status = getByKey();
    CopyField(ecran.Titre, Titre);
    CopyField(ecran.Annee, Annee);
    ecran.Vo = Vo;
    ecran.NB = NB;
    CopyField(ecran.Duree, Duree);
    CopyField(ecran.Date, Date);
    CopyField(ecran.RefK7, RefK7);
    CopyField(ecran.Realisateur, Realisateur);
    decomposeNom(ecran.Realisateur);
    CopyField(ecran.GenreTexte != nullptr ? ecran.GenreTexte : genreSelect, kTailleNom, Genre);
    // Every actor is loaded, however many: confirming the form replaces the cast with
    // what it shows, so a name left out here would be lost.
    ecran.Acteurs.Clear();
    for (int i = 0; i < static_cast<int>(Acteurs.getItemsInContainer()); ++i) {
        ecran.Acteurs.Set(i, Acteurs[i]->c_str());
        decomposeNom(ecran.Acteurs[i]);
    }
    char titre[sizeof UnFilm.Titre];
    CopyField(titre, UnFilm.Titre);
    Members.flush();
    AppendTitle(Members, titre);
    modified = 0;
    return status;
}

void TFilm::TransfertZonesEcran(FilmEcran& ecran) {
    std::memset(&UnFilm, 0, sizeof UnFilm);
    CopyField(UnFilm.Titre, ecran.Titre);
    UnFilm.Duree = ReadDecimal16(ecran.Duree);
    UnFilm.Annee = ReadDecimal16(ecran.Annee);
    if (ecran.RefK7[0] != '\0') {
        UnFilm.Date = TOJUL(ecran.Date);
    } else {
        ecran.Date[0] = '\0';
        UnFilm.Date = 0;
    }
    UnFilm.Vo = ecran.Vo;
    UnFilm.NB = ecran.NB;
}

void TFilm::TransfertZonesFichier(const FilmEcran& ecran) {
    CopyField(Titre, UnFilm.Titre);
    WriteDecimal(Annee, UnFilm.Annee);
    WriteDecimal(Duree, UnFilm.Duree);
    Vo = UnFilm.Vo;
    NB = UnFilm.NB;
    CopyField(Date, ecran.Date);
    CopyField(RefK7, ecran.RefK7);
    CopyField(Realisateur, ecran.Realisateur);
    CopyField(Genre, GenreDonne(ecran));
    Acteurs.flush();
    if (ecran.NouveauxActeurs[0][0] != '\0') {
        for (int i = 0; i < ecran.NouveauxActeurs.Size(); ++i) {
            if (ecran.NouveauxActeurs[i][0] != '\0') {
                AppendTitle(Acteurs, ecran.NouveauxActeurs[i]);
            }
        }
    }
    modified = 1;
}

int TFilm::AjoutLienRealFilm(FilmEcran& ecran) {
    std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
    CopyField(UnRealisateur.Nom, ecran.Realisateur);
    const int found = TrouverNom(RcdRealisateur, UnRealisateur.Nom);
    CopyField(ecran.Realisateur, UnRealisateur.Nom);  // the stored form, for the entity
    return found == 0 ? SetRealFilm.Add() : 0;
}

int TFilm::AjoutLienGenreFilm(const FilmEcran& ecran) {
    std::memset(&UnGenre, 0, sizeof UnGenre);
    CopyField(UnGenre.Libelle, GenreDonne(ecran));
    return RcdGenre.Find() == 0 ? SetGenreFilm.Add() : 0;
}

int TFilm::AjoutLienK7Film(const FilmEcran& ecran) {
    std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
    CopyField(UneReferenceK7.RefNbr, ecran.RefK7);
    return RcdReferenceK7.Find() == 0 ? SetK7Film.Add() : 0;
}

int TFilm::AjoutLienCastFilm(FilmEcran& ecran) {
    for (int i = 0; i < ecran.NouveauxActeurs.Size(); ++i) {
        char* nom = ecran.NouveauxActeurs[i];
        if (nom[0] == '\0') {
            continue;
        }
        std::memset(&UnActeur, 0, sizeof UnActeur);
        CopyField(UnActeur.Nom, nom);
        TrouverNom(RcdActeur, UnActeur.Nom);  // the actor's stored name, as the form checked it
        CopyField(nom, kTailleNom, UnActeur.Nom);
        std::memset(&UnCast, 0, sizeof UnCast);
        CopyField(UnCast.Nom, nom);
        int status = RcdCast.Add();
        if (status == 0) {
            // The film under its new Cast record, then the Cast record under the film.
            status = SetCastFilm.Add();
        }
        if (status == 0) {
            status = SetFilmCast.Add();
        }
        if (status != 0) {
            return status;
        }
    }
    return 0;
}

int TFilm::SupprLienK7Film() {
    return SetK7Film.GetOwner() == 0 ? SetK7Film.Delete() : 0;
}
int TFilm::SupprLienRealFilm() {
    return SetRealFilm.GetOwner() == 0 ? SetRealFilm.Delete() : 0;
}
int TFilm::SupprLienGenreFilm() {
    return SetGenreFilm.GetOwner() == 0 ? SetGenreFilm.Delete() : 0;
}

int TFilm::SupprLienCastFilm() {
    while (SetFilmCast.GetFirst() == 0) {
        int status = SetFilmCast.Delete();
        if (status == 0) {
            status = SetCastFilm.Delete();
        }
        if (status == 0) {
            status = RcdCast.Delete();
        }
        if (status != 0) {
            return status;  // the same Cast record would be found again
        }
    }
    return 0;
}

// Links of a film just stored.
int TFilm::LierNouveauFilm(FilmEcran& ecran) {
    int status = 0;
    if (status == 0 && ecran.Realisateur[0] != '\0') {
        status = AjoutLienRealFilm(ecran);
    }
    if (status == 0 && GenreDonne(ecran) != nullptr) {
        status = AjoutLienGenreFilm(ecran);
    }
    if (status == 0 && ecran.RefK7[0] != '\0') {
        status = AjoutLienK7Film(ecran);
    }
    if (status == 0 && ecran.NouveauxActeurs[0][0] != '\0') {
        status = AjoutLienCastFilm(ecran);
    }
    return status;
}

int TFilm::Ajouter(FilmEcran& ecran) {
    DbTransaction transaction(DbVdtk);
    NomsEcranGardes noms(ecran);
    TransfertZonesEcran(ecran);
    if (RcdFilm.Add() != 0) {
        return 1;
    }
    int status = LierNouveauFilm(ecran);
    if (status == 0 && transaction.Commit() != 0) {
        status = 1;
    }
    if (status != 0) {
        return status;
    }
    noms.Garder();
    TransfertZonesFichier(ecran);
    return 0;
}

// Links of a rewritten film: each kind is dropped when the screen has none, and re-made
// when it differs from what the entity holds; the cast is replaced when one was loaded.
int TFilm::RelierFilm(FilmEcran& ecran) {
    int status = 0;
    if (ecran.RefK7[0] == '\0') {
        status = SupprLienK7Film();
    } else if (std::strcmp(ecran.RefK7, RefK7) != 0) {
        status = SupprLienK7Film();
        if (status == 0) {
            status = AjoutLienK7Film(ecran);
        }
    }
    // The entity holds the stored form and the screen the shown one. A director shown as
    // loaded keeps the link: the shown form of a last name of several words does not always
    // lead back to it ("De Sica, Vittorio" is shown "Vittorio De Sica").
    char affiche[kTailleNom];
    CopyField(affiche, Realisateur);
    decomposeNom(affiche);
    if (status == 0 && ecran.Realisateur[0] == '\0') {
        status = SupprLienRealFilm();
    } else if (status == 0 && Realisateur[0] != '\0' && std::strcmp(ecran.Realisateur, affiche) == 0) {
        CopyField(ecran.Realisateur, Realisateur);  // the stored form, for the entity
    } else if (status == 0 && std::strcmp(ecran.Realisateur, Realisateur) != 0) {
        status = SupprLienRealFilm();
        if (status == 0) {
            status = AjoutLienRealFilm(ecran);
        }
    }
    const char* genre = GenreDonne(ecran);
    if (status == 0 && genre == nullptr) {
        status = SupprLienGenreFilm();
    } else if (status == 0 && std::strcmp(genre, Genre) != 0) {
        status = SupprLienGenreFilm();
        if (status == 0) {
            status = AjoutLienGenreFilm(ecran);
        }
    }
    if (status == 0 && ecran.Acteurs[0][0] != '\0') {
        status = SupprLienCastFilm();
    }
    if (status == 0 && ecran.NouveauxActeurs[0][0] != '\0') {
        status = AjoutLienCastFilm(ecran);
    }
    return status;
}

int TFilm::Modifier(FilmEcran& ecran) {
    DbTransaction transaction(DbVdtk);
    NomsEcranGardes noms(ecran);
    if (getByKey() != 0) {
        return 1;
    }
    // The form edits neither Texte nor Valeur (an import sets them): keep the stored ones.
    char texte[sizeof UnFilm.Texte];
    std::memcpy(texte, UnFilm.Texte, sizeof texte);
    float valeur = UnFilm.Valeur;
    TransfertZonesEcran(ecran);
    std::memcpy(UnFilm.Texte, texte, sizeof texte);
    UnFilm.Valeur = valeur;
    if (RcdFilm.Update() != 0) {
        return 1;
    }
    int status = RelierFilm(ecran);
    if (status == 0 && transaction.Commit() != 0) {
        status = 1;
    }
    if (status != 0) {
        return status;
    }
    noms.Garder();
    TransfertZonesFichier(ecran);
    return 0;
}

int TFilm::Supprimer() {
    DbTransaction transaction(DbVdtk);
    int status = getByKey();
    if (status != 0) {
        return status;
    }
    if ((status = SupprLienK7Film()) != 0 || (status = SupprLienRealFilm()) != 0 ||
        (status = SupprLienGenreFilm()) != 0 || (status = SupprLienCastFilm()) != 0) {
        return status;
    }
    status = RcdFilm.Delete();
    return status != 0 ? status : transaction.Commit();
}

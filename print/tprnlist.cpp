// The printed film list: its title, and the six lines each film prints, made from the
// lines of the film's block (shared with the details pane) in the printed arrangement.
#include "print/tprnlist.h"

#include <cstdio>
#include <string>

namespace {

// The characters that fit on the printable width from the printer's x; 0 when unknown.
std::size_t Place(Printer& printer) {
    if (!printer.dc || !printer.dc->hdc || printer.CharSpacing() <= 0) {
        return 0;
    }
    const int width = GetDeviceCaps(printer.dc->hdc, HORZRES) - printer.x;
    return width > 0 ? static_cast<std::size_t>(width / printer.CharSpacing()) : 0;
}

// A line of the list, cut to the line buffer's 255 characters. A line wider than the
// paper (a long cast) goes on under itself, broken after a comma or at a blank where it
// can be, so that no name runs off the page; each piece is a line of the page.
void Imprime(Printer& printer, std::string line) {
    if (line.size() > TFilm::kTailleLigne - 1) {
        line.resize(TFilm::kTailleLigne - 1);
    }
    const std::size_t place = Place(printer);
    while (place > 1 && line.size() > place) {
        std::size_t cut = line.rfind(", ", place - 1);
        cut = cut != std::string::npos && cut > 0 ? cut + 1 : line.rfind(' ', place);
        if (cut == std::string::npos || cut == 0) {
            cut = place;
        }
        printer << line.substr(0, cut).c_str();
        const std::size_t next = line.find_first_not_of(' ', cut);
        line.erase(0, next == std::string::npos ? line.size() : next);
    }
    printer << line.c_str();
}

}  // namespace

// The block's lines: title; genre, director and year; duration; colour and version;
// actors; cassette and date. The printed block puts the reference before the title, the
// colour after the duration, and the date alone.
void ImprimerBlocFilm(Printer& printer, const TFilm& film, const TFilm::LignesDuBloc& lignes) {
    printer.x = 0;
    Imprime(printer, std::string("Réf. K7 ") + film.refK7() + " - " + film.identifiant());
    printer.x = 50;
    Imprime(printer, lignes[1]);
    Imprime(printer, std::string(lignes[2]) + " - " + lignes[3]);
    Imprime(printer, lignes[4]);
    Imprime(printer, std::string("Lect/Enreg. le ") + film.date());
    printer << "----------------------------------------------------";
}

void ImprimerListeK7(TPrintList<TGalSelEntry>& printer, const TSelList<TGalSelEntry>& films, const char* date) {
    printer.x = static_cast<std::int16_t>((printer.charsPerLine / 3) * printer.CharSpacing());
    char title[50];
    std::snprintf(title, sizeof title, "K7 Vidéos - Date %s", date ? date : "");
    printer << title;
    printer << "";
    printer.x = 0;
    printer << films;
}

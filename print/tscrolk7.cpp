// The details pane: its films read by title, its scroller in characters and text rows,
// and the painting of the visible film blocks.
#include "print/tscrolk7.h"

#include <cstring>

#include "data/bobxdat.h"
#include "data/fields.h"
#include "data/tfilm.h"
#include "platform/owl/scroller.h"
#include "platform/win/user/wait_cursor.h"
#include "print/l.h"

namespace {

// The film blocks' lines on the pane: the title in blue, the rest in black, from half a
// character right of the column, on a transparent background.
void DessinerBloc(PaintContext& pc, int colonne, int ligne, const TFilm::LignesDuBloc& lignes) {
    const int w = pc.CharSpacing();
    const int h = pc.LineSpacing();
    const int x = colonne * w + w / 2;
    SetBkMode(pc.hdc, TRANSPARENT);
    for (int j = 0; j < TFilm::kLignesBloc; ++j) {
        SetTextColor(pc.hdc, j == 0 ? RGB(0, 0, 255) : RGB(0, 0, 0));
        TextOut(pc.hdc, x, (ligne + j) * h, lignes[j], static_cast<int>(std::strlen(lignes[j])));
    }
}

}  // namespace

TScrollK7::TScrollK7(TWindowsObject* parent) : TBWindow(parent, "", nullptr) {
    Attr.Style |= WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL;
    Attr.W = GetSystemMetrics(SM_CXSCREEN) / 2;
    Attr.H = GetSystemMetrics(SM_CYSCREEN) / 2;
    Films = new TSelList<TGalSelEntry>;
    Scroller = new TScroller(this, 0, 0, 0, 0);
    // The paint context's surface keeps its origin: Paint places the blocks itself.
    Scroller->AutoOrg = FALSE;
    TFilm::pDessinBloc = DessinerBloc;
}

TScrollK7::~TScrollK7() {
    delete Films;
}

void TScrollK7::GetWindowClass(WNDCLASS& wndClass) {
    TBWindow::GetWindowClass(wndClass);
}

LPCSTR TScrollK7::GetClassName() {
    return "SCROLLK7";
}

void TScrollK7::SetupWindow() {
    TBWindow::SetupWindow();
    DeviceContext dc(HWindow);
    Scroller->YLine = kRangsParFilm;
    Scroller->SetUnits(dc.CharSpacing(), dc.LineSpacing());
}

void TScrollK7::Paint(HDC, PAINTSTRUCT&) {}

void TScrollK7::WMPaint(TMessage&) {
    PaintContext pc(HWindow);
    Scroller->BeginView(pc.ps.hdc, pc.ps);
    Paint(pc);
    Scroller->EndView();
}

void TScrollK7::Paint(PaintContext& pc) {
    if (NbFilms == 0) {
        return;
    }
    Scroller->SetPageSize();
    const long page = Scroller->YPage;
    const long first = Scroller->YPos / kRangsParFilm;
    const long offset = Scroller->YPos % kRangsParFilm;
    int k = 0;
    for (long i = first; i < first + page / kRangsParFilm + 1; ++i) {
        if (i < NbFilms) {
            (*Films)[static_cast<int>(i)]->transform()->Afficher(
                pc, static_cast<int>(-Scroller->XPos), static_cast<int>(k * kRangsParFilm - offset));
            ++k;
        }
    }
}

void TScrollK7::Fill(BI_TCArrayAsVector& titres) {
    {
        platform::user::WaitCursor wait;
        delete Films;
        Films = new TSelList<TGalSelEntry>;
        DbTransaction lecture(DbVdtk);
        for (int i = 0; i <= titres.upperBound(); ++i) {
            const String* titre = titres[i];
            if (!titre) {
                continue;
            }
            if (TFilm::ChercherTitre(titre->c_str()) == 0) {
                Films->add(new TGalSelEntry(UnFilm));
            }
        }
    }
    NbFilms = Films->count();
    Scroller->SetRange(kColonnes, static_cast<long>(NbFilms) * kRangsParFilm);
    InvalidateRect(HWindow, nullptr, TRUE);
}

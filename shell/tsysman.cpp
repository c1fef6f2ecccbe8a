// The system manager: drawing resources, the registered drag-and-drop message, the status
// line and the routing of the tool bar's and the menus' list commands.
#include "shell/tsysman.h"

#include "platform/win/kernel/module.h"
#include "platform/win/user/winuser.h"
#include "lists/lboxact.h"
#include "lists/lboxfilm.h"
#include "lists/lboxgenr.h"
#include "lists/lboxreal.h"
#include "lists/lboxrfk7.h"
#include "shell/tprogwin.h"

// Publishes one manager through TheSystem and passes calls on without keeping state about them.
// The tool bar's commands go to whichever list window ActiveList names at that moment and do
// nothing without one; status text goes to the frame; the five Modif calls hand the frame's MDI
// client to OuvrirListe as the parent. The drawing handles are static, filled by the constructor
// and deleted by the destructor, so they can be used only while the manager lives, and the program
// must keep to one manager at a time.
TSystemManager* TheSystem = nullptr;

UINT TSystemManager::DMQueryReceive = 0;
HBITMAP TSystemManager::bgbitmap = 0;
HBRUSH TSystemManager::bgbrush = 0;
HBRUSH TSystemManager::graybrush = 0;

namespace {
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
}

TSystemManager::TSystemManager(TProgramWindow* frame) : Frame(frame) {
    TheSystem = this;
    bgbitmap = LoadBitmap(PROGRAM_INSTANCE, MAKEINTRESOURCE(998));
    bgbrush = bgbitmap ? CreatePatternBrush(bgbitmap) : CreateSolidBrush(kLightGrey);
    graybrush = CreateSolidBrush(kLightGrey);
    // RegisterWindowMessage gives the same number for the same string to each caller in a session,
    // but the number is known only at run time, so it cannot be a case label.
    DMQueryReceive = RegisterWindowMessage("DMQueryReceive");
}

TSystemManager::~TSystemManager() {
    DeleteObject(graybrush);
    DeleteObject(bgbrush);
    if (bgbitmap) {
        DeleteObject(bgbitmap);
    }
    // The statics outlive the object: zeroed, they cannot pass on a handle that has just been
    // deleted.
    graybrush = bgbrush = 0;
    bgbitmap = 0;
    // The frame deletes TheSystem both when it closes and in its destructor; the pointer cleared
    // here turns the second delete into one of nullptr, which does nothing.
    if (TheSystem == this) {
        TheSystem = nullptr;
    }
}

void TSystemManager::StatusLineMessage(const char* text) {
    if (Frame) {
        Frame->Message(text);
    }
}

void TSystemManager::MontrerDetails() {
    if (ActiveList) {
        ActiveList->MontrerDetails();
    }
}

void TSystemManager::Modifier() {
    if (ActiveList) {
        ActiveList->Modifier();
    }
}

void TSystemManager::Ajouter() {
    if (ActiveList) {
        ActiveList->Ajouter();
    }
}

void TSystemManager::Supprimer() {
    if (ActiveList) {
        ActiveList->Supprimer();
    }
}

// The order is passed on unchanged and unchecked, so its number must agree with TYP_TRI_PAR:
// position 2 of the sort list arrives as TRI_REALISATEUR.
void TSystemManager::HndComboTri(TYP_TRI_PAR order) {
    if (ActiveList) {
        ActiveList->Trier(order);
    }
}

// Each opens its kind's one list window, or brings the open one forward.
void TSystemManager::ModifK7() {
    OuvrirListe<TLBoxRfK7>(Frame ? Frame->GetClient() : nullptr);
}
void TSystemManager::ModifFilms() {
    OuvrirListe<TLBoxFilm>(Frame ? Frame->GetClient() : nullptr);
}
void TSystemManager::ModifRealisateur() {
    OuvrirListe<TLBoxRealisateur>(Frame ? Frame->GetClient() : nullptr);
}
void TSystemManager::ModifActeur() {
    OuvrirListe<TLBoxActeur>(Frame ? Frame->GetClient() : nullptr);
}
void TSystemManager::ModifGenres() {
    OuvrirListe<TLBoxGenre>(Frame ? Frame->GetClient() : nullptr);
}

// The system manager: drawing resources, the registered drag-and-drop message, the status
// line and the routing of the tool bar's and the menus' list commands.
#include "shell/tsysman.h"

#include "platform/win/kernel/module.h"
#include "platform/win/user/winuser.h"
#include "shell/tprogwin.h"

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
    DMQueryReceive = RegisterWindowMessage("DMQueryReceive");
}

TSystemManager::~TSystemManager() {
    DeleteObject(graybrush);
    DeleteObject(bgbrush);
    if (bgbitmap) {
        DeleteObject(bgbitmap);
    }
    graybrush = bgbrush = 0;
    bgbitmap = 0;
    if (TheSystem == this) {
        TheSystem = nullptr;
    }
}

void TSystemManager::StatusLineMessage(const char* text) {
    if (Frame) {
        Frame->Message(text);
    }
}

// The list windows (and with them the class TSelBox) belong to the lists library, which
// is not part of the program yet: until it is, no list window can be active or opened, and
// these commands have nothing to act on.
void TSystemManager::MontrerDetails() {}
void TSystemManager::Modifier() {}
void TSystemManager::Ajouter() {}
void TSystemManager::Supprimer() {}
void TSystemManager::HndComboTri(TYP_TRI_PAR) {}
void TSystemManager::ModifK7() {}
void TSystemManager::ModifFilms() {}
void TSystemManager::ModifRealisateur() {}
void TSystemManager::ModifActeur() {}
void TSystemManager::ModifGenres() {}

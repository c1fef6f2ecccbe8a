// TSystemManager: the one object through which the frame, the tool bar and the list
// windows reach each other (TheSystem). It forwards the tool bar's commands to the active
// list window, opens the list windows, writes the status line, and owns the background
// brushes and the registered drag-and-drop message shared by the whole program.
#pragma once

#include <cstdint>

#include "platform/win/user/wingdi.h"

class TProgramWindow;
class TButtonBar;
class TSelBox;

// The kind of a list window.
using TYP_ECR = int16_t;
constexpr TYP_ECR ECR_RFK7 = 0;
constexpr TYP_ECR ECR_FILM = 1;
constexpr TYP_ECR ECR_ACTEUR = 2;
constexpr TYP_ECR ECR_REALISATEUR = 3;
constexpr TYP_ECR ECR_GENRE = 4;

// The sort order of a list; its position in the tool bar's sort list.
using TYP_TRI_PAR = int16_t;
constexpr TYP_TRI_PAR TRI_TITRE = 0;
constexpr TYP_TRI_PAR TRI_GENRE = 1;
constexpr TYP_TRI_PAR TRI_REALISATEUR = 2;
constexpr TYP_TRI_PAR TRI_REFK7 = 3;

class TSystemManager {
  public:
    // Becomes TheSystem; loads bitmap 998 and makes the brushes (a plain light grey
    // background when the bitmap is missing); registers "DMQueryReceive".
    explicit TSystemManager(TProgramWindow* frame);
    // Deletes the brushes and the bitmap; TheSystem becomes nullptr if it was this one.
    virtual ~TSystemManager();
    TSystemManager(const TSystemManager&) = delete;
    TSystemManager& operator=(const TSystemManager&) = delete;

    // The frame's status line (at most 79 characters are shown).
    void StatusLineMessage(const char* text);

    // The tool bar's commands, for the active list window; nothing without one.
    void MontrerDetails();
    void Modifier();
    void Ajouter();
    void Supprimer();
    void HndComboTri(TYP_TRI_PAR order);

    // Open the list window of that kind, or bring the open one forward.
    void ModifK7();
    void ModifFilms();
    void ModifRealisateur();
    void ModifActeur();
    void ModifGenres();

    TYP_ECR Ecran = -1;               // the kind whose sort orders the tool bar shows
    TButtonBar* ButtonBar = nullptr;  // set by the frame once the bar exists
    TSelBox* ActiveList = nullptr;    // set by the list windows on (de)activation
    TProgramWindow* Frame;

    static UINT DMQueryReceive;
    static HBITMAP bgbitmap;  // bitmap 998, or 0 when missing
    static HBRUSH bgbrush;    // pattern of bgbitmap, or solid light grey
    static HBRUSH graybrush;  // solid light grey, for control backgrounds
};

// The system manager, or nullptr before the frame is made and after it is closed.
extern TSystemManager* TheSystem;

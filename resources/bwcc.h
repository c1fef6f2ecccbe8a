// Class names and styles of the custom controls ("BorDlg", "BorBtn", "BorShade") as the
// program's resource scripts write them and the custom controls read them. Included both by
// the .rc scripts (tools/rc understands #define, #pragma and comments only) and by C++ code,
// so it holds nothing but plain #define lines.
#pragma once

// Window class names.
#define BORDLGCLASS "BorDlg"    // dialog with the custom-controls look (grey chiselled background)
#define BUTTON_CLASS "BorBtn"   // push button, with text or with a picture
#define SHADE_CLASS "BorShade"  // recessed group frame or chiselled line, no input
#define CHECK_CLASS "BorCheck"  // check box with the custom-controls look

// "BorShade" styles: the low bits of the control's style hold one of these kinds.
#define BSS_GROUP 1L  // a recessed frame around a group of controls (the whole rectangle)
#define BSS_HDIP 2L   // a horizontal chiselled line along the middle of the rectangle
#define BSS_VDIP 3L   // a vertical chiselled line along the middle of the rectangle
#define BSS_KINDMASK 0x000FL

// "BorBtn" styles. Without BBS_BITMAP the button shows its window text (OK, Annuler ...).
// With BBS_BITMAP it shows a picture instead, found by the control's id in the module of
// the dialog: the bitmap resource BBM_NORMAL + id (the about box's button 101 shows bitmap
// 1101). BBM_PRESSED + id and BBM_FOCUSED + id may give the pressed and focused faces;
// when they are missing the normal picture serves in every state.
#define BBS_BITMAP 0x8000L
#define BBM_NORMAL 1000
#define BBM_PRESSED 3000
#define BBM_FOCUSED 5000

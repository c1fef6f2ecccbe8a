// The list window shared by the five kinds: its profile line, creation with or without the
// details pane, layout, refill and selection, deletion with confirmation, activation, and
// the splitter bar with its drag loop.
#include "lists/tselbox.h"

#include <algorithm>
#include <cstring>
#include <locale>
#include <sstream>

#include "controls/ilistbox.h"
#include "platform/owl/bwcc.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/user/windlg.h"
#include "print/tscrolk7.h"
#include "shell/tbuttbar.h"
#include "shell/tprogwin.h"

std::int16_t bSplit = 0;
// Section of the profile file; each list window keeps its line there under its title.
const char achPr[] = "Listes";
// The bar's position during a drag, shared by CMSplit, SuivreSplitter and InverserBarre. CMSplit
// works it out in screen coordinates, then turns it into client coordinates before the bar is
// first drawn.
POINT ptDrag{0, 0};

namespace {
// Size in bytes of a profile line, terminating zero included, for reading and writing alike.
constexpr int kTailleLigne = 80;
constexpr int kTaillePrompt = 100;
}  // namespace

std::ostream& operator<<(std::ostream& out, const TSupprPrompt& prompt) {
    // A prompt without writer or entity prints nothing, which is what the default
    // Supprimer(TSelEntry&) returns.
    return prompt.writer && prompt.entity ? prompt.writer(out, *prompt.entity) : out;
}

// Reads up to eight comma-separated values and returns how many were read. The && chain stops at
// the first one missing or malformed, and the rest keep the values the caller put in p:
// "10,20,300" returns 3 and leaves H and what follows as they were.
int LireProfil(const char* line, TSelBoxProfil& p) {
    std::istringstream in(line ? line : "");
    // The classic locale keeps the decimal point a point; with a decimal comma, 0.5 would be
    // written "0,5" and be read back as two fields.
    in.imbue(std::locale::classic());
    int read = 0;
    auto number = [&](auto& into, bool separator) {
        char sep = 0;
        if (separator && !(in >> sep)) {
            return false;
        }
        std::remove_reference_t<decltype(into)> value{};
        if (!(in >> value)) {
            return false;
        }
        // Stored only after a successful read, so a malformed field leaves the caller's value
        // alone.
        into = value;
        ++read;
        return true;
    };
    int iSel = p.iSel, split = p.bSplit;
    number(p.X, false) && number(p.Y, true) && number(p.W, true) && number(p.H, true) && number(iSel, true) &&
        number(split, true) && number(p.fRatio, true) && number(p.etat, true);
    p.iSel = static_cast<std::int16_t>(iSel);
    p.bSplit = static_cast<std::int16_t>(split);
    return read;
}

void EcrireProfil(const TSelBoxProfil& p, char* line, int size) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << p.X << ',' << p.Y << ',' << p.W << ',' << p.H << ',' << p.iSel << ',' << p.bSplit << ','
        << p.fRatio << ',' << p.etat;
    const std::string text = out.str();
    // The line is cut to size - 1 characters to leave room for the zero, so size must be at least
    // 1.
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(line, text.data(), n);
    line[n] = 0;
}

// ---------------------------------------------------------------------------------------

DEFINE_RESPONSE_TABLE(TSelBox, TWindow)
EV_MESSAGE(WM_CREATE, WMCreate)
EV_MESSAGE(WM_DESTROY, WMDestroy)
EV_MESSAGE(WM_SIZE, WMSize)
EV_MESSAGE(WM_SETCURSOR, WMSetCursor)
EV_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
EV_MESSAGE(WM_MDIACTIVATE, WMMDIActivate)
EV_MESSAGE(WM_CHILDACTIVATE, WMChildActivate)
EV_MESSAGE(WM_DRAWITEM, WMDrawItem)
EV_COMMAND(CM_SPLIT, CMSplit)
EV_CHILD(ID_LISTBOX, HandleDragLBMsg)
END_RESPONSE_TABLE

TSelBox::TSelBox(LPCSTR title) : TWindow(TheSystem ? TheSystem->Frame : nullptr, title) {
    // Default placement, set before LireLigneProfil, which replaces it only with what the profile
    // holds.
    Attr.W = GetSystemMetrics(SM_CXFULLSCREEN) * 4 / 5;
    Attr.H = GetSystemMetrics(SM_CYFULLSCREEN) / 2;
    cxSplit = static_cast<std::int16_t>(GetSystemMetrics(SM_CXDLGFRAME));
    cxSplitHalf = static_cast<std::int16_t>(cxSplit / 2);
    // The narrowest pane the splitter leaves open. With scroll bar measures of 17 pixels this is 2
    // * 17 + 17 = 51.
    cxMinDetails =
        static_cast<std::int16_t>(2 * GetSystemMetrics(SM_CXHSCROLL) + GetSystemMetrics(SM_CXVSCROLL));
    LireLigneProfil();
}

TSelBox::~TSelBox() = default;

// The placement is stored as the window layer records it for an MDI child, in the MDI
// client's coordinates, and read back as it is: no correction for the tool bar is needed.
void TSelBox::LireLigneProfil() {
    char ach[kTailleLigne] = {};
    GetPrivateProfileString(achPr, Title, "", ach, sizeof ach, szIniFile);
    if (!ach[0]) {
        return;
    }
    // Filled with the current values first, so that a short line changes only the fields it has.
    TSelBoxProfil p{Attr.X, Attr.Y, Attr.W, Attr.H, iSel, bSplit, fRatio, 0};
    LireProfil(ach, p);
    Attr.X = p.X;
    Attr.Y = p.Y;
    // A size that cannot show the window keeps the default one.
    if (p.W > 0 && p.H > 0) {
        Attr.W = p.W;
        Attr.H = p.H;
    }
    iSel = p.iSel;
    bSplit = p.bSplit;
    fRatio = p.fRatio;
}

void TSelBox::EcrireLigneProfil() {
    WINDOWPLACEMENT wp{};
    // GetWindowPlacement needs the length set beforehand.
    wp.length = sizeof wp;
    GetWindowPlacement(HWindow, &wp);
    TSelBoxProfil p;
    // The normal position is the restored one, so a window closed while minimised or maximised
    // still records its usual size.
    p.X = wp.rcNormalPosition.left;
    p.Y = wp.rcNormalPosition.top;
    p.W = wp.rcNormalPosition.right - wp.rcNormalPosition.left;
    p.H = wp.rcNormalPosition.bottom - wp.rcNormalPosition.top;
    p.iSel = iSel;
    // What is saved is whether the pane is shown now; read back as bSplit, it decides in WMCreate
    // whether the pane is made at once.
    p.bSplit = bDetails;
    p.fRatio = fRatio;
    p.etat = IsIconic(HWindow) ? 2 : IsZoomed(HWindow) ? 1 : 0;
    char ach[kTailleLigne];
    EcrireProfil(p, ach, sizeof ach);
    WritePrivateProfileString(achPr, Title, ach, szIniFile);
}

void TSelBox::GetWindowClass(WNDCLASS& wndClass) {
    TWindow::GetWindowClass(wndClass);
    // A system colour serves as a class brush when given as its index plus one.
    wndClass.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);  // the splitter bar
}

void TSelBox::WMCreate(TMessage& msg) {
    RECT rc{};
    GetClientRect(HWindow, &rc);
    // Share of the width given to the list: 600 pixels at a ratio of 0.5 make 300, and with a bar
    // of 4 the pane starts at 304 and is 296 wide.
    cxList = static_cast<std::int16_t>(rc.right * fRatio);
    const HCURSOR noDrop = LoadCursor(PROGRAM_INSTANCE, "CURSOR_2");
    const HCURSOR drop = LoadCursor(PROGRAM_INSTANCE, "CURSOR_1");
    pListBox = new TDragListBox(this, ID_LISTBOX, 0, 0, rc.right, rc.bottom, drop, noDrop);
    // Styles and sizes go into Attr before Create(), which builds the control from them.
    pListBox->Attr.Style |= WS_HSCROLL | LBS_WANTKEYBOARDINPUT;
    if (bSplit) {
        pListBox->Attr.W = cxList;
        pDetails = new TScrollK7(this);
        pDetails->Attr.X = cxList + cxSplit;
        pDetails->Attr.Y = 0;
        pDetails->Attr.W = rc.right - (cxList + cxSplit);
        pDetails->Attr.H = rc.bottom;
        bDetails = 1;
        pDetails->Create();
    }
    pListBox->Create();
    TWindow::WMCreate(msg);
}

void TSelBox::SetupWindow() {
    const HDC dc = GetDC(HWindow);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    ReleaseDC(HWindow, dc);
    // Pixels the bar moves per arrow key: an average character width of 8 gives 2.
    cxStep = static_cast<std::int16_t>(tm.tmAveCharWidth / 4);
    hSplitCursor = LoadCursor(PROGRAM_INSTANCE, MAKEINTRESOURCE(1000));
    TWindow::SetupWindow();
    EnableKBHandler();
    // Follows the base set-up because filling needs the list box's window; the pane comes last,
    // since it shows the line that the filling selected.
    SetContent();
    Afficher();
}

// Nothing is drawn: the children cover the client area except for the bar, which the class
// background paints.
void TSelBox::Paint(HDC, PAINTSTRUCT&) {}

void TSelBox::WMDestroy(TMessage& msg) {
    // Saved before the base class handles the message, while the window can still be asked for its
    // placement.
    EcrireLigneProfil();
    TWindow::WMDestroy(msg);
}

void TSelBox::WMSize(TMessage& msg) {
    TWindow::WMSize(msg);
    Resize();
    SetHorizontalExtent();
}

TSupprPrompt TSelBox::Supprimer(TSelEntry&) {
    return {};
}

// These defaults do nothing, so the shared code can call them for a kind that does not override
// them.
void TSelBox::Trier(TYP_TRI_PAR) {}
void TSelBox::SetHorizontalExtent() {}
void TSelBox::Modifier() {}
void TSelBox::Ajouter() {}

void TSelBox::RestoreSelection() {
    if (!pListBox || !pListBox->HWindow) {
        return;
    }
    const int last = pListBox->GetCount() - 1;
    pListBox->SetSelIndex(iSel < 0 ? -1 : std::min<int>(iSel, last));
}

void TSelBox::Resize() {
    // A size message can arrive before the list box has been made.
    if (!pListBox || !pListBox->HWindow) {
        return;
    }
    RECT rc{};
    GetClientRect(HWindow, &rc);
    if (IsIconic(HWindow)) {
        return;
    }
    // The gap of cxSplit pixels between the two children is the splitter bar: only there does the
    // window itself get the mouse. cxList is recomputed from the ratio, so both parts keep their
    // proportion when the window changes size.
    if (bDetails) {
        cxList = static_cast<std::int16_t>(rc.right * fRatio);
        MoveWindow(pListBox->HWindow, 0, 0, cxList, rc.bottom, TRUE);
        if (pDetails && pDetails->HWindow) {
            MoveWindow(pDetails->HWindow, cxList + cxSplit, 0, rc.right - (cxList + cxSplit), rc.bottom,
                       TRUE);
        }
    } else {
        MoveWindow(pListBox->HWindow, 0, 0, rc.right, rc.bottom, TRUE);
    }
    SetFocus(pListBox->HWindow);
    RestoreSelection();
}

void TSelBox::SetContent() {
    // Emptying the list box loses its selection but not iSel, from which RestoreSelection brings
    // it back at the end.
    SendMessage(pListBox->HWindow, LB_RESETCONTENT, 0, 0);
    TSelList<TGalSelEntry>& list = *pList;
    for (int i = 0; i < list.count(); ++i) {
        TGalSelEntry* entry = list[i];
        if (!entry) {
            continue;
        }
        TSelEntry* entity = entry->transform();
        entity->Afficher();
        // Lines must stay in the order of pList, because CurrentEntry and Selectionner use a
        // line's index as an index into that list.
        SendMessage(pListBox->HWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entity->GetFakeStruct()));
    }
    SetFocus(pListBox->HWindow);
    RestoreSelection();
}

TGalSelEntry* TSelBox::CurrentEntry() {
    // Takes the index from the list box and records it in iSel; no selection gives a negative
    // index, hence a null entry that callers must test.
    iSel = static_cast<std::int16_t>(pListBox->GetSelIndex());
    if (iSel < 0) {
        return nullptr;
    }
    return (*pList)[iSel];
}

void TSelBox::Afficher() {
    // With the pane absent or hidden the method stops before CurrentEntry, so iSel is not
    // refreshed on this path.
    if (!pDetails || !pDetails->HWindow || !IsWindowVisible(pDetails->HWindow)) {
        return;
    }
    TGalSelEntry* entry = CurrentEntry();
    if (!entry) {
        return;
    }
    TSelEntry* entity = entry->transform();
    // The entity loads its details first; members() then hands them to the pane, or null when
    // there are none to show.
    entity->fill();
    if (BI_TCArrayAsVector* titles = entity->members()) {
        pDetails->Fill(*titles);
    }
}

// Switches the pane: made on first use, then hidden and shown again without being rebuilt.
// bDetails has to be up to date before Resize, which chooses the layout by it.
void TSelBox::MontrerDetails() {
    if (!pDetails) {
        pDetails = new TScrollK7(this);
        pDetails->Create();
        bDetails = 1;
    } else if (IsWindowVisible(pDetails->HWindow)) {
        ShowWindow(pDetails->HWindow, SW_HIDE);
        bDetails = 0;
    } else {
        ShowWindow(pDetails->HWindow, SW_SHOWNA);
        bDetails = 1;
    }
    Resize();
    SetFocus(pListBox->HWindow);
    RestoreSelection();
    Afficher();
}

void TSelBox::Supprimer() {
    TGalSelEntry* entry = CurrentEntry();
    if (!entry) {
        return;
    }
    std::ostringstream out;
    // This overload only supplies the question for the kind of entry; the one called after a Yes
    // does the deletion.
    out << Supprimer(*entry->transform());
    char prompt[kTaillePrompt];
    const std::string text = out.str();
    // strlen stops at a zero inside the text, such as one a writer ends with, and the copy is
    // limited to 99 characters plus the terminator.
    const std::size_t n = std::min<std::size_t>(std::strlen(text.c_str()), sizeof prompt - 1);
    std::memcpy(prompt, text.data(), n);
    prompt[n] = 0;
    if (BWCCMessageBox(0, prompt, "Confirmation", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES) {
        Supprimer(entry);
    }
}

// The database goes first: if it refuses, list and window stay unchanged. On success the entry is
// destroyed, so the caller must not use the pointer again.
BOOL TSelBox::Supprimer(TGalSelEntry* entry) {
    if (entry->transform()->Supprimer() != 0) {
        BWCCMessageBox(HWindow, "La base de données a refusé la suppression : la fiche est conservée.",
                       "Suppression", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    pList->detach(entry, TShouldDelete::Delete);
    // iSel still holds the deleted line's index, so the following line takes the selection, or the
    // new last line if the deleted one was last.
    SetContent();
    Afficher();  // the pane shows the line now selected, not the deleted entry
    return TRUE;
}

void TSelBox::WMMDIActivate(TMessage& msg) {
    if (TheSystem) {
        if (msg.WParam) {
            // On deactivation the pointer is cleared only if it still names this window; otherwise
            // another list has already taken the place and must keep it.
            TheSystem->ActiveList = this;
        } else if (TheSystem->ActiveList == this) {
            TheSystem->ActiveList = nullptr;
        }
    }
    TWindow::WMMDIActivate(msg);
}

void TSelBox::ActiverListe(TMessage& msg, TYP_ECR kind, TYP_TRI_PAR order) {
    // The sort box is reset only when the kind of list changes, so coming back to the same kind
    // keeps its current setting.
    if (msg.WParam && TheSystem && TheSystem->Ecran != kind) {
        TheSystem->Ecran = kind;
        if (TheSystem->ButtonBar) {
            TheSystem->ButtonBar->SetComboTri(kind, order);
        }
    }
    // The qualified call runs this class's handler directly, so a derived handler that calls
    // ActiverListe is not entered again.
    TSelBox::WMMDIActivate(msg);
}

void TSelBox::Selectionner(const TGalSelEntry* entry) {
    TSelList<TGalSelEntry>& list = *pList;
    for (int i = 0; i < list.count(); ++i) {
        // Compares pointers, not contents; an entry that is not in the list leaves the selection
        // as it is.
        if (list[i] == entry) {
            iSel = static_cast<std::int16_t>(i);
            RestoreSelection();
            Afficher();  // the refill may have shown the line that was at this index before
            return;
        }
    }
}

void TSelBox::WMChildActivate(TMessage& msg) {
    SetFocus(pListBox->HWindow);
    RestoreSelection();
    Afficher();
    DefWndProc(msg);
}

void TSelBox::WMDrawItem(TMessage& msg) {
    if (!IndirectListBox::ForwardDrawItem(this, msg)) {
        DefWndProc(msg);
    }
}

// The selection is remembered as soon as it changes, so that a relayout or the next
// opening restores the line the user chose, with the pane shown or not.
void TSelBox::HandleDragLBMsg(TMessage& msg) {
    switch (msg.LP.Hi) {
        // Sent for the user's choices but not for a selection set by program, which is why callers
        // of RestoreSelection refresh the pane themselves when the line may differ.
        case LBN_SELCHANGE:
            iSel = static_cast<std::int16_t>(pListBox->GetSelIndex());
            Afficher();
            break;
        case LBN_DBLCLK:
            Modifier();
            break;
        default:
            DefWndProc(msg);
            break;
    }
}

void TSelBox::WMSetCursor(TMessage& msg) {
    // WParam is the window under the pointer. Over the list or the pane it is the child's handle,
    // so the splitter cursor appears only on this window's own client area.
    if (static_cast<HWND>(msg.WParam) == HWindow && msg.LP.Lo == HTCLIENT && pListBox &&
        GetFocus() == pListBox->HWindow) {
        SetCursor(hSplitCursor);
        msg.Result = TRUE;
        return;
    }
    DefWndProc(msg);
}

// A press on the window's own client area (the splitter bar while the pane is shown).
void TSelBox::WMLButtonDown(TMessage& msg) {
    if (!IsIconic(HWindow) && bDetails && GetFocus() == pListBox->HWindow) {
        // The whole drag runs inside this call. The window may be destroyed meanwhile, so its
        // handle is tested before any member is used again.
        SendMessage(HWindow, WM_COMMAND, CM_SPLIT, kMarqueSouris);
        if (!IsWindow(msg.Receiver)) {
            return;
        }
    } else {
        SetFocus(pListBox->HWindow);
    }
    RestoreSelection();
    DefWndProc(msg);
}

void TSelBox::WMCommand(TMessage& msg) {
    if (LOWORD(msg.WParam) == CM_SPLIT) {
        CMSplit(msg);
        return;
    }
    // The dialog keys turn Enter into IDOK; over the list box its release is the command.
    if (LOWORD(msg.WParam) == IDOK && pListBox && GetFocus() == pListBox->HWindow) {
        pListBox->EnterPressedHere();
        return;
    }
    TWindow::WMCommand(msg);
}

// ---------------------------------------------------------------------------------------
// The splitter

void TSelBox::InverserBarre(HDC dc, int h) {
    // Inverting the same strip twice restores the pixels, so each drawing needs a second call with
    // ptDrag.x unchanged to erase it. With x = 302 and a 4-pixel bar, columns 300 to 303 are
    // inverted.
    PatBlt(dc, ptDrag.x - cxSplitHalf, 0, cxSplit, h, DSTINVERT);
}

void TSelBox::CMSplit(TMessage& msg) {
    RECT frame{};
    GetWindowRect(HWindow, &frame);
    // The pointer is confined to the window and the mouse captured for the length of the drag.
    ClipCursor(&frame);
    RECT rc{};
    GetClientRect(HWindow, &rc);
    const int w = rc.right;
    const int h = rc.bottom;
    const HDC dc = GetDC(HWindow);
    SetCapture(HWindow);
    const HCURSOR previous = SetCursor(hSplitCursor);
    ptDrag = POINT{0, 0};
    ClientToScreen(HWindow, &ptDrag);
    // Either way the bar starts at its present centre, cxList + cxSplitHalf. A mouse drag keeps
    // the pointer's height; started by command, the pointer is brought to the middle of the bar.
    if (msg.LParam == kMarqueSouris) {
        POINT pointer{};
        GetCursorPos(&pointer);
        ptDrag.y = pointer.y;
        ptDrag.x += cxList + cxSplitHalf;
    } else {
        ptDrag.y += h / 2;
        ptDrag.x += cxList + cxSplitHalf;
        SetCursorPos(ptDrag.x, ptDrag.y);
    }
    ScreenToClient(HWindow, &ptDrag);
    InverserBarre(dc, h);
    // Kept in a local because the window may be gone when the loop returns.
    const HWND self = HWindow;
    const BOOL alive = SuivreSplitter(dc, h);
    // Capture, clipping and cursor reach beyond this window, so they are given back before the
    // test, even if the window no longer exists.
    ReleaseCapture();
    ClipCursor(nullptr);
    SetCursor(previous);
    if (!alive) {
        ReleaseDC(self, dc);
        return;
    }
    PlacerSplitter(ptDrag.x, w);
    ReleaseDC(HWindow, dc);
}

BOOL TSelBox::SuivreSplitter(HDC dc, int h) {
    const HWND self = HWindow;
    auto movePointer = [&] {
        POINT screen = ptDrag;
        ClientToScreen(self, &screen);
        SetCursorPos(screen.x, screen.y);
    };
    for (;;) {
        MSG m{};
        // Only keyboard and mouse messages are taken out, for any window of the thread, and they
        // are not dispatched; the others stay in the queue.
        if (!PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) &&
            !PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            WaitMessage();
            // The window can disappear while the loop waits; FALSE tells CMSplit to leave the
            // members alone.
            if (!IsWindow(self)) {
                return FALSE;
            }
            continue;
        }
        // Meaningful for mouse messages only; the key cases do not use it.
        POINT at = MAKEPOINT(m.lParam);
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST && m.hwnd != self && IsWindow(m.hwnd)) {
            // A message addressed to another window carries that window's client coordinates. A
            // point 10 pixels into a pane placed at 304 becomes 314 here.
            ClientToScreen(m.hwnd, &at);
            ScreenToClient(self, &at);
        }
        switch (m.message) {
            case WM_MOUSEMOVE:
                // Erase at the old place, move, draw at the new one: ptDrag must not change
                // between a drawing and its erasure.
                InverserBarre(dc, h);
                ptDrag = at;
                InverserBarre(dc, h);
                break;
            case WM_LBUTTONUP:
                ptDrag = at;
                InverserBarre(dc, h);
                return TRUE;
            case WM_KEYDOWN:
                switch (m.wParam) {
                    case VK_LEFT:
                    case VK_RIGHT:
                        InverserBarre(dc, h);
                        ptDrag.x += m.wParam == VK_LEFT ? -cxStep : cxStep;
                        // The pointer follows the bar, so the mouse move this causes carries the
                        // bar's own position instead of pulling it back.
                        movePointer();
                        InverserBarre(dc, h);
                        break;
                    case VK_UP:
                    case VK_DOWN:
                        // The bar spans the full height, so a vertical step moves only the pointer
                        // and nothing is redrawn.
                        ptDrag.y += m.wParam == VK_UP ? -cxStep : cxStep;
                        movePointer();
                        break;
                    case VK_RETURN:
                        // Erases the bar before the new layout is applied.
                        InverserBarre(dc, h);
                        return TRUE;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void TSelBox::PlacerSplitter(int x, int w) {
    // A bar dropped left of the window, or leaving less than cxMinDetails for the pane, closes it:
    // with w = 600 and a minimum of 51, x = 549 is kept and 550 closes. Passing this test also
    // means w is above zero for the division below.
    if (x < 0 || x > w - cxMinDetails) {
        MontrerDetails();  // the pane is shown: this closes it
        return;
    }
    // x is the centre of the bar, so the list ends half a bar before it: x = 300 with a half of 2
    // gives 298, a ratio of about 0.497 for w = 600. Resize lays out from that ratio, and the
    // profile saves it.
    cxList = static_cast<std::int16_t>(x - cxSplitHalf);
    fRatio = static_cast<float>(cxList) / static_cast<float>(w);
    bDetails = 1;
    Resize();
}

// TBMDIDialog: a dialog template hosted as a modeless MDI child of the frame. The template
// gives the window its caption, frame style, size and font, and its items become the
// window's controls, which the derived form's control objects bind to by id. Inside it the
// keyboard works as in a dialog box, and OK and Cancel close it through CanClose.
#pragma once

#include <string>

#include "platform/owl/bwindow.h"
#include "platform/win/kernel/templates.h"

class TBMDIDialog : public TBWindow {
  public:
    // The template by its integer resource id, or by its name, in module (the parent's
    // module when none is given). A template that cannot be found or read leaves the
    // window with the framework's default title, style and size and no controls, and
    // writes one line naming it on standard error.
    TBMDIDialog(TWindowsObject* parent, int resId, TModule* module = nullptr);
    TBMDIDialog(TWindowsObject* parent, LPCSTR resName, TModule* module = nullptr);
    // A template already in memory: size bytes at bytes, which the caller keeps alive
    // until the window is set up (they are never read past size).
    TBMDIDialog(TWindowsObject* parent, const void* bytes, DWORD size, TModule* module = nullptr);
    ~TBMDIDialog() override;  // frees ResName, the template copy and DlgFont

    // Dialog units to pixels (truncated toward zero).
    int DialogX(int v) const { return v * BaseUnitX / 4; }
    int DialogY(int v) const { return v * BaseUnitY / 8; }

    // Reads the template header into the creation attributes (title, style, size; the
    // template's x and y are ignored) and makes the dialog font. Called by the constructors.
    void LoadWindowAttr();
    // Creates the template's controls, then the framework's set-up (binding by id and the
    // transfer into the controls), then records the focus child and takes the focus.
    void SetupWindow() override;
    void GetWindowClass(WNDCLASS& wndClass) override;  // on the system manager's bgbrush
    LPCSTR GetClassName() override;                    // "MDIDIALOG"

    // CloseWindow() is CloseWindow(IDCANCEL). CloseWindow(id) clicks the child control of
    // that id when there is one; otherwise it asks CanClose and shuts the window down.
    void CloseWindow() override;
    virtual void CloseWindow(int id);

    virtual void ControlColor(TMessage& msg);  // WM_CTLCOLOR: grey behind buttons, statics, lists
    virtual void WMNCPaint(TMessage& msg);     // the frame follows the template's style
    virtual void WMNCCalcSize(TMessage& msg);
    void WMCommand(TMessage& msg) override;  // OK (1) and Cancel (2) with notification code 0
    void WMClose(TMessage& msg) override;    // the close box: CloseWindow()

    LPSTR ResName = nullptr;  // owned copy of the template's name, or none
    SHORT ResId = -1;         // the template's number; -1 when named or given by pointer
    SHORT BaseUnitX = 0;      // base units in pixels
    SHORT BaseUnitY = 0;
    HFONT DlgFont = 0;              // made from the template's font block; owned
    const BYTE* Template = nullptr; // the template's bytes while they are needed
    DWORD TemplateSize = 0;
    WORD TemplateOwned = 0;    // Template is a private copy of the resource
    WORD ControlsCreated = 0;  // the template's controls exist
    DWORD TemplateStyle = 0;   // the style the template asked for

    DECLARE_RESPONSE_TABLE(TBMDIDialog);

  protected:
    // The template's name for messages: its name or "#number".
    std::string TemplateName() const;

  private:
    void Init();
    bool ReadTemplate(DialogTemplate& parsed) const;
    void LoadResourceCopy();
    void MakeDialogFont(const DialogTemplate& parsed);
    void CreateControls(const DialogTemplate& parsed);
    void RecordFocusChild();
    void ApplyTemplateFrame();
    void FreeTemplate();
};
using PTBMDIDialog = TBMDIDialog*;

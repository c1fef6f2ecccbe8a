// GetOpenFileName, GetSaveFileName and CommDlgExtendedError: checking the record, running
// the file dialog and writing the chosen name back.
#include "platform/commdlg/commdlg.h"

#include <QTimer>
#include <cstring>
#include <string>

#include "platform/commdlg/file_dialog.h"
#include "platform/commdlg/hooks_internal.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/qtdialogs.h"

namespace {

using namespace platform::commdlg;

// Runs one modal file dialog for both opening and saving: the two public functions differ only in
// the flag they pass to Run, which checks the caller's record, shows the dialog and fills the
// output fields once it is accepted. The error code here is shared by both and reset by each run,
// so it has to be read before the next dialog.
DWORD gLastError = 0;

BOOL Fail(DWORD code) {
    gLastError = code;
    return FALSE;
}

void CopyBounded(LPSTR dest, DWORD size, const std::string& text) {
    // The size must be at least 1, since size - 1 would wrap around at 0; both calls are reached
    // only with a non-zero size. Longer text is cut without an error.
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(dest, text.data(), n);
    dest[n] = 0;
}

// Writes the chosen path and what derives from it into the record.
BOOL WriteBack(OPENFILENAME& ofn, const FileDialog& dialog) {
    const std::string path = platform::user::FromQString(dialog.Chosen());
    // The added 1 is the terminating zero: a 12-byte path needs nMaxFile of 13.
    if (path.size() + 1 > ofn.nMaxFile) {
        if (ofn.nMaxFile >= 2) {
            const WORD needed = static_cast<WORD>(std::min<std::size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
        }
        return Fail(FNERR_BUFFERTOOSMALL);
    }
    CopyBounded(ofn.lpstrFile, ofn.nMaxFile, path);
    const std::size_t slash = path.rfind('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot inside a directory name does not count: in "/a.b/film" the dot is at 2 but the name
    // starts at 5, so there is no extension.
    const bool hasExt = dot != std::string::npos && dot >= nameAt;
    ofn.nFileOffset = static_cast<WORD>(nameAt);
    ofn.nFileExtension = static_cast<WORD>(hasExt ? dot + 1 : path.size());
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        CopyBounded(ofn.lpstrFileTitle, ofn.nMaxFileTitle, path.substr(nameAt));
    }
    const std::string ext = hasExt ? path.substr(dot + 1) : std::string();
    const bool sameExt = ofn.lpstrDefExt && platform::user::ToQString(ext.c_str())
                                                    .compare(platform::user::ToQString(ofn.lpstrDefExt),
                                                             Qt::CaseInsensitive) == 0;
    ofn.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    // A name without an extension compares as empty, so it also counts as different from a
    // non-empty default.
    if (ofn.lpstrDefExt && !sameExt) {
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    }
    ofn.nFilterIndex = static_cast<DWORD>(dialog.ChosenFilterIndex());
    return TRUE;
}

BOOL Run(LPOPENFILENAME ofn, bool save) {
    gLastError = 0;
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
        return Fail(CDERR_STRUCTSIZE);
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        return Fail(CDERR_INITIALIZATION);
    }
    platform::user::EnsureApplication();
    FileDialog dialog(*ofn, save);
    if (const FileDialogHook hook = CurrentHook()) {
        // The zero timer fires once the dialog's event loop runs, so the hook meets a running
        // dialog; using the dialog as context drops the call if it is destroyed first.
        QTimer::singleShot(0, &dialog, [hook, &dialog] { hook(dialog); });
    }
    if (platform::user::RunQtDialog(dialog, ofn->hwndOwner, false) != QDialog::Accepted) {
        return FALSE;  // cancelled: no error
    }
    return WriteBack(*ofn, dialog);
}

}  // namespace

BOOL GetOpenFileName(LPOPENFILENAME ofn) {
    return Run(ofn, false);
}

BOOL GetSaveFileName(LPOPENFILENAME ofn) {
    return Run(ofn, true);
}

DWORD CommDlgExtendedError() {
    return gLastError;
}

// The clipboard on the desktop's clipboard (QClipboard): one opener at a time, text in
// CP1252 with "\r\n" line breaks on our side and plain "\n" on the desktop's.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <cstring>
#include <string>

#include "platform/win/kernel/globalmem.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"

namespace {

// Keeps one clipboard session for the whole process and moves text between global memory blocks
// and Qt's QClipboard. OpenClipboard starts the session, CloseClipboard ends it, and reading,
// setting or emptying the clipboard outside it is refused. Two blocks are tracked apart: gHanded
// is lent to a reader and lives until the next read or the close, while gKept came from a program
// and outlives the close, until the clipboard is emptied or another block replaces it. The owner
// is whoever had the clipboard open at the last emptying or successful set.
bool gOpen = false;
HWND gOpener = 0;
HWND gOwner = 0;
HGLOBAL gHanded = 0;  // the block GetClipboardData gave out, freed on close
HGLOBAL gKept = 0;    // the block SetClipboardData took over

QClipboard* Board() {
    platform::user::EnsureApplication();
    return QGuiApplication::clipboard();
}

void FreeBlock(HGLOBAL& block) {
    if (block) {
        GlobalFree(block);
        block = 0;
    }
}

std::string ToCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A break that already has its '\r' is left alone, so mixed input comes out uniform:
        // "a\nb\r\nc" becomes "a\r\nb\r\nc".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

QString WithoutCr(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
    if (gOpen) {
        return FALSE;
    }
    gOpen = true;
    gOpener = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!gOpen) {
        return FALSE;
    }
    gOpen = false;
    gOpener = 0;
    FreeBlock(gHanded);
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!gOpen) {
        return FALSE;
    }
    Board()->clear();
    FreeBlock(gKept);
    gOwner = gOpener;
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (format != CF_TEXT && format != CF_OEMTEXT) {
        return FALSE;
    }
    const QMimeData* data = Board()->mimeData();
    return data && data->hasText() ? TRUE : FALSE;
}

HANDLE GetClipboardData(UINT format) {
    if (!gOpen || !IsClipboardFormatAvailable(format)) {
        return 0;
    }
    const std::string text = ToCrLf(platform::user::FromQString(Board()->text()));
    FreeBlock(gHanded);
    gHanded = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    if (void* bytes = gHanded ? GlobalLock(gHanded) : nullptr) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(gHanded);
    }
    return gHanded;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (!gOpen || format != CF_TEXT || !data) {
        return 0;
    }
    const char* bytes = static_cast<const char*>(GlobalLock(data));
    if (!bytes) {
        return 0;
    }
    const std::size_t size = GlobalSize(data);
    // The block may be larger than its text or lack a terminator, so the search for the zero byte
    // stops at the block's size.
    const std::size_t length = strnlen(bytes, size);
    Board()->setText(WithoutCr(platform::user::ToQString(bytes, static_cast<int>(length))));
    GlobalUnlock(data);
    // Handing in the block already kept must not free it, since it stays the current one.
    if (gKept != data) {
        FreeBlock(gKept);
        gKept = data;
    }
    gOwner = gOpener;
    return data;
}

HWND GetClipboardOwner() {
    // The owner may have been destroyed since, so a stale handle reads as no owner.
    return IsWindow(gOwner) ? gOwner : 0;
}

// COMBOBOX on QComboBox: the drop-down list (CBS_DROPDOWNLIST) and the drop-down with an
// edit field (CBS_DROPDOWN, and CBS_SIMPLE shown the same way). The height a program
// gives includes the open list; the closed box keeps Qt's height and the rest sets how
// many lines the list shows. CBN_CLOSEUP is posted after the list has closed, when the
// choice made in it is already the current selection.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

#include "platform/win/kernel/lstring.h"
#include "platform/win/user/controls/controls_internal.h"

namespace platform::user::controls {
namespace {

// Runs a combo box as a QComboBox and reports to its parent through CBN_ notifications. ComboProc
// offers a message first to ListMessage, which works on the items, then to EditMessage, which
// covers the edit field, text, focus and sizing, and leaves the rest to CommonControlProc. User
// actions come the other way, as Qt signals and popup overrides that call Notify. Items and
// selection changed by messages are changed under a Quiet guard, so that they raise no
// CBN_SELCHANGE. The parent may destroy the control while handling a notification, hence the
// IsWindow tests between steps.
class ComboWidget : public QComboBox {
  public:
    ComboWidget(HWND hwnd, DWORD style, QWidget* parent) : QComboBox(parent), hwnd_(hwnd) {
        setEditable((style & 3) != CBS_DROPDOWNLIST);
        // Qt would otherwise add typed text to the list when Enter is pressed in the edit field.
        setInsertPolicy(QComboBox::NoInsert);
        setFocusPolicy(Qt::StrongFocus);
        if (lineEdit()) {
            lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
            // textEdited fires for the user's typing but not for setText, so WM_SETTEXT raises no
            // edit notifications.
            QObject::connect(lineEdit(), &QLineEdit::textEdited, this, [hwnd] {
                Notify(hwnd, CBN_EDITUPDATE);
                if (IsWindow(hwnd)) {
                    Notify(hwnd, CBN_EDITCHANGE);
                }
            });
        }
        // activated fires even when the user picks the item that was already current, where
        // currentIndexChanged stays silent, so the choice still counts as made.
        QObject::connect(this, &QComboBox::activated, this, [this] { chosen = true; });
        QObject::connect(this, &QComboBox::currentIndexChanged, this, [this] {
            if (!quiet && IsWindow(hwnd_)) {
                Notify(hwnd_, CBN_SELCHANGE);
            }
        });
    }
    void showPopup() override {
        // Sent before the list opens, so a parent can fill the list in its handler.
        Notify(hwnd_, CBN_DROPDOWN);
        if (IsWindow(hwnd_)) {
            dropped = true;
            chosen = false;
            QComboBox::showPopup();
        }
    }
    // Qt sets the chosen item only after closing the list: the parent hears of the end of
    // the choice and of the closing once both are done.
    void hidePopup() override {
        QComboBox::hidePopup();
        // Qt may call this with no list open; only a close that follows an opening is reported,
        // and only once.
        if (!dropped) {
            return;
        }
        dropped = false;
        const HWND hwnd = hwnd_;
        // Queued so that chosen is read after Qt has delivered activated for the picked item; read
        // here it would still be false and the choice would look cancelled. With this as the
        // context, Qt drops the call if the widget is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, hwnd] {
                Notify(hwnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
                if (IsWindow(hwnd)) {
                    Notify(hwnd, CBN_CLOSEUP);
                }
            },
            Qt::QueuedConnection);
    }

    bool quiet = false;  // changes by the program are not notified
    bool dropped = false;
    bool chosen = false;  // an item was taken from the open list

  private:
    HWND hwnd_;
};

ComboWidget* ComboOf(HWND hwnd) {
    return dynamic_cast<ComboWidget*>(ClientWidget(hwnd));
}

// Restores the earlier value rather than false, so guards can nest: the end of an inner one does
// not switch notifications back on under the outer one.
struct Quiet {
    explicit Quiet(ComboWidget& c) : combo(c), old(c.quiet) { c.quiet = true; }
    ~Quiet() { combo.quiet = old; }
    ComboWidget& combo;
    bool old;
};

QString Text(LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    return ToQString(text ? text : "");
}

LRESULT Add(HWND hwnd, ComboWidget& combo, LPARAM lParam) {
    // Inserting can move Qt's current index, which would otherwise reach the parent as
    // CBN_SELCHANGE.
    Quiet quiet(combo);
    int at = combo.count();
    if (StyleOf(hwnd) & CBS_SORT) {
        const std::string wanted = FromQString(Text(lParam));
        int lo = 0;
        int hi = combo.count();
        // Binary search for the first item greater than the new text, so equal texts keep their
        // order of arrival. Adding "b" to a, b, c: mid 1 is equal, so lo becomes 2; mid 2 is
        // greater, so hi becomes 2; it goes in at 2. The list must already be in lstrcmpi order.
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (lstrcmpi(FromQString(combo.itemText(mid)).c_str(), wanted.c_str()) <= 0) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        at = lo;
    }
    combo.insertItem(at, Text(lParam));
    return at;
}

LRESULT Find(const ComboWidget& combo, WPARAM after, LPARAM lParam, bool exact) {
    const int count = combo.count();
    const std::string wanted = FromQString(Text(lParam));
    // The search starts after the given item and wraps round to end on it: with 5 items and after
    // = 2 it tries 3, 4, 0, 1, 2. An index outside the list, such as -1 cast to WPARAM, gives
    // start -1 and so begins at item 0. With no items the loop does not run, so the modulo cannot
    // divide by zero.
    const int start = after < static_cast<WPARAM>(count) ? static_cast<int>(after) : -1;
    for (int k = 1; k <= count; ++k) {
        const int i = (start + k) % count;
        const std::string item = FromQString(combo.itemText(i));
        const std::string head = exact ? item : item.substr(0, wanted.size());
        if (lstrcmpi(head.c_str(), wanted.c_str()) == 0 && (!exact || item.size() == wanted.size())) {
            return i;
        }
    }
    return CB_ERR;
}

LRESULT Select(ComboWidget& combo, int index) {
    Quiet quiet(combo);
    const bool valid = index >= 0 && index < combo.count();
    combo.setCurrentIndex(valid ? index : -1);
    return valid ? index : CB_ERR;
}

LRESULT CopyText(const QString& text, WPARAM size, LPARAM lParam, bool bounded) {
    char* out = reinterpret_cast<char*>(lParam);
    if (!out) {
        return CB_ERR;
    }
    const std::string bytes = FromQString(text);
    std::size_t n = bytes.size();
    // The bounded size counts the terminator: size 5 with "example" copies "exam" plus the zero
    // and returns 4. Unbounded, the caller's buffer must hold the whole text plus one byte.
    if (bounded) {
        if (size == 0) {
            return 0;
        }
        n = std::min<std::size_t>(n, size - 1);
    }
    std::memcpy(out, bytes.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

QString CurrentText(const ComboWidget& combo) {
    return combo.lineEdit() ? combo.lineEdit()->text() : combo.currentText();
}

LRESULT ListMessage(HWND hwnd, ComboWidget& combo, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* handled) {
    *handled = true;
    const bool valid = static_cast<int>(wParam) >= 0 && static_cast<int>(wParam) < combo.count();
    switch (message) {
        case CB_ADDSTRING:
            return Add(hwnd, combo, lParam);
        case CB_INSERTSTRING: {
            Quiet quiet(combo);
            // A negative index appends and one past the end is pulled back to it: 9 in a list of 3
            // inserts at 3. CBS_SORT plays no part here, unlike in CB_ADDSTRING.
            const int at =
                static_cast<int>(wParam) < 0 ? combo.count() : std::min<int>(wParam, combo.count());
            combo.insertItem(at, Text(lParam));
            return at;
        }
        case CB_DELETESTRING: {
            if (!valid) {
                return CB_ERR;
            }
            Quiet quiet(combo);
            combo.removeItem(static_cast<int>(wParam));
            return combo.count();
        }
        case CB_RESETCONTENT: {
            Quiet quiet(combo);
            combo.clear();
            return CB_OKAY;
        }
        case CB_GETCOUNT:
            return combo.count();
        case CB_GETCURSEL:
            return combo.currentIndex() >= 0 ? combo.currentIndex() : CB_ERR;
        case CB_SETCURSEL:
            return Select(combo, static_cast<int>(wParam));
        case CB_GETLBTEXT:
            return valid ? CopyText(combo.itemText(static_cast<int>(wParam)), 0, lParam, false) : CB_ERR;
        case CB_GETLBTEXTLEN:
            return valid ? static_cast<LRESULT>(FromQString(combo.itemText(static_cast<int>(wParam))).size())
                         : CB_ERR;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return Find(combo, wParam, lParam, message == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING: {
            const LRESULT at = Find(combo, wParam, lParam, false);
            return at >= 0 ? Select(combo, static_cast<int>(at)) : CB_ERR;
        }
        case CB_GETITEMDATA:
            return valid ? static_cast<LRESULT>(combo.itemData(static_cast<int>(wParam)).toULongLong())
                         : CB_ERR;
        case CB_SETITEMDATA:
            if (!valid) {
                return CB_ERR;
            }
            combo.setItemData(static_cast<int>(wParam),
                              QVariant::fromValue<qulonglong>(static_cast<DWORD_PTR>(lParam)));
            return CB_OKAY;
        default:
            *handled = false;
            return 0;
    }
}

LRESULT EditMessage(HWND hwnd, ComboWidget& combo, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* handled) {
    *handled = true;
    QLineEdit* edit = combo.lineEdit();
    switch (message) {
        case CB_LIMITTEXT:
            if (!edit) {
                return CB_ERR;
            }
            edit->setMaxLength(wParam ? static_cast<int>(std::min<WPARAM>(wParam, 32767)) : 32767);
            return TRUE;
        case CB_GETEDITSEL: {
            if (!edit) {
                return CB_ERR;
            }
            // Without a selection Qt's selectionStart is -1, so the cursor serves as both ends.
            // With "bc" selected in "abcd" the answer has 1 in the low word and 3 in the high one.
            const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            const int end = start + static_cast<int>(edit->selectedText().size());
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
        }
        case CB_SETEDITSEL:
            if (!edit) {
                return CB_ERR;
            }
            edit->setSelection(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)) < 0
                                                                       ? static_cast<int>(edit->text().size())
                                                                       : HIWORD(lParam) - LOWORD(lParam));
            return TRUE;
        case CB_SHOWDROPDOWN:
            if (wParam) {
                combo.showPopup();
            } else {
                combo.hidePopup();
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return combo.dropped ? TRUE : FALSE;
        case WM_GETTEXT:
            return CopyText(CurrentText(combo), wParam, lParam, true);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(FromQString(CurrentText(combo)).size());
        case WM_SETTEXT: {
            DefWindowProc(hwnd, message, wParam, lParam);
            if (edit) {
                edit->setText(Text(lParam));
                return TRUE;
            }
            // A drop-down list can show only its own items, so the text has to match one in full;
            // -1 makes Find begin at item 0. With no match the selection stays as it was and the
            // answer is CB_ERR.
            const LRESULT at = Find(combo, static_cast<WPARAM>(-1), lParam, true);
            return at >= 0 && Select(combo, static_cast<int>(at)) >= 0 ? TRUE : CB_ERR;
        }
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            Notify(hwnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // hidePopup only queues its reports, so CBN_KILLFOCUS goes out before CBN_SELENDOK or
            // CBN_SELENDCANCEL and CBN_CLOSEUP.
            if (combo.dropped) {
                combo.hidePopup();
            }
            Notify(hwnd, CBN_KILLFOCUS);
            return 0;
        case WM_CREATE: {
            // What the program gave beyond the closed height is the open list's.
            const int closed = combo.sizeHint().height();
            // With a given height of 120, a closed height of 24 and a font height of 16, the list
            // shows (120 - 24) / 16 = 6 lines. This has to be worked out before SetWindowPos
            // shrinks the window to the closed height.
            const int lines = (combo.height() - closed) / std::max(1, combo.fontMetrics().height());
            combo.setMaxVisibleItems(std::max(lines, 1));
            SetWindowPos(hwnd, 0, 0, 0, combo.width(), closed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            *handled = false;
            return 0;
    }
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ComboWidget* combo = ComboOf(hwnd)) {
        bool handled = false;
        LRESULT r = ListMessage(hwnd, *combo, message, wParam, lParam, &handled);
        if (!handled) {
            r = EditMessage(hwnd, *combo, message, wParam, lParam, &handled);
        }
        if (handled) {
            return r;
        }
    }
    return CommonControlProc(hwnd, message, wParam, lParam);
}

QWidget* MakeCombo(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    return Prepared(new ComboWidget(hwnd, static_cast<DWORD>(cs.style), parent), cs);
}

}  // namespace

void RegisterComboBoxClass() {
    RegisterBuiltinClass("COMBOBOX", ComboProc, MakeCombo, 0);
}

}  // namespace platform::user::controls

// The list windows' test fixture.
#include "tests/lists/lists_fixture.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "controls/ilistbox.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/user/controls.h"
#include "shell/tprogwin.h"

namespace {
// A watch enters here in OnNextDialog and leaves when it fires or when TearDown deletes it, so a
// test whose dialog did not open leaves no timer polling during the next test.
std::vector<QTimer*> gWatches;  // dialog watches not fired yet

void ForgetLists() {
    pListK7 = nullptr;
    pListFilm = nullptr;
    pListActeur = nullptr;
    pListReal = nullptr;
    pListGenre = nullptr;
}
}  // namespace

void ListsTest::SetUp() {
    CollectionTest::SetUp();
    ForgetLists();
    // bSplit is global to the test program: a test that opened a pane would otherwise change how
    // the next test's first window opens.
    bSplit = 0;
    std::snprintf(szIniFile, sizeof szIniFile, "%s/BOBX.INI", collection_.path().c_str());
}

void ListsTest::TearDown() {
    // The pointers are copied into a temporary vector before the first Close, so the loop does not
    // depend on what closing does to the pSelBox members.
    for (TSelBox* w : std::vector<TSelBox*>{TLBoxRfK7::pSelBox, TLBoxFilm::pSelBox, TLBoxActeur::pSelBox,
                                            TLBoxRealisateur::pSelBox, TLBoxGenre::pSelBox}) {
        if (w) {
            Close(w);
        }
    }
    ForgetLists();
    for (QTimer* watch : gWatches) {
        delete watch;
    }
    gWatches.clear();
}

void ListsTest::Close(TSelBox* window) {
    window->ShutDownWindow();
    frame.Pump();
}

std::vector<std::string> ListsTest::Lines(TSelBox* window) {
    std::vector<std::string> lines;
    const HWND box = window->pListBox->HWindow;
    const int n = static_cast<int>(SendMessage(box, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        const auto* record = reinterpret_cast<const FakeStruct*>(SendMessage(box, LB_GETITEMDATA, i, 0));
        // A line with no record or no text becomes an empty string rather than being skipped, so
        // indexes here match the list box's own.
        lines.emplace_back(record && record->text ? record->text : "");
    }
    return lines;
}

int ListsTest::Selected(TSelBox* window) {
    return window->pListBox->GetSelIndex();
}

// As a click would: the list box selects and tells its window.
void ListsTest::Select(TSelBox* window, int index) {
    window->pListBox->SetSelIndex(index);
    // LB_SETCURSEL sends no LBN_SELCHANGE in Windows, hence the explicit notification; the list
    // box's handle goes in the low word of lParam and the code in the high word.
    SendMessage(window->HWindow, WM_COMMAND, ID_LISTBOX,
                MAKELPARAM(window->pListBox->HWindow, LBN_SELCHANGE));
}

std::string ListsTest::Profile(const char* title) const {
    char line[128] = {};
    // A title missing from the file reads as an empty string.
    GetPrivateProfileString(achPr, title, "", line, sizeof line, szIniFile);
    return line;
}

void ListsTest::SetProfile(const char* title, const char* line) const {
    WritePrivateProfileString(achPr, title, line, szIniFile);
}

void ListsTest::OnNextDialog(std::function<void(HWND)> act) {
    auto* timer = new QTimer;
    gWatches.push_back(timer);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        const HWND dialog = GetActiveWindow();
        if (dialog && GetDlgItem(dialog, IDOK) && IsWindowVisible(dialog)) {
            // The watch is stopped and unregistered before `act` runs, so it fires once and
            // TearDown cannot delete it a second time; deleteLater is needed because this code
            // runs inside the timer's own signal.
            timer->stop();
            gWatches.erase(std::find(gWatches.begin(), gWatches.end(), timer));
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// A refused OK leaves the dialog open: the Cancel posted after it then ends the dialog.
void ListsTest::AnswerEntry(const char* text, bool ok) {
    std::string typed = text;
    OnNextDialog([typed, ok](HWND dialog) {
        SetDlgItemText(dialog, 4090, typed.c_str());
        if (ok) {
            // Posted, not sent: the timer callback returns first, then the dialog's loop takes OK
            // and Cancel in this order.
            PostMessage(dialog, WM_COMMAND, IDOK, 0);
        }
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
}

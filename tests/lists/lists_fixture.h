// Test support of the list windows: a collection of the test's own, the bobx frame with its
// system manager offscreen, BOBX.INI in the collection's folder, the global lists emptied
// before and after each test, message boxes answered, and verbs that open list windows,
// read their lines and drive the modal dialogs they open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lists/lboxact.h"
#include "lists/lboxfilm.h"
#include "lists/lboxgenr.h"
#include "lists/lboxreal.h"
#include "lists/lboxrfk7.h"
#include "platform/win/user/dlghooks.h"
#include "tests/data/collection.h"
#include "tests/shell/shell_fixture.h"

class ListsTest : public CollectionTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the kind's window as the menu does (or brings it forward) and lets it show.
    template <class T>
    T* Open() {
        OuvrirListe<T>(frame.frame()->GetClient());
        frame.Pump();
        return T::pSelBox;
    }
    void Close(TSelBox* window);
    // The texts the list box shows, in its order.
    static std::vector<std::string> Lines(TSelBox* window);
    static int Selected(TSelBox* window);
    static void Select(TSelBox* window, int index);
    std::string Profile(const char* title) const;
    void SetProfile(const char* title, const char* line) const;
    // Runs `act` on the next dialog that becomes active, from inside its modal loop.
    static void OnNextDialog(std::function<void(HWND)> act);
    // Types `text` into the next entry dialog and presses OK, then Cancel (which ends a
    // dialog that refused the OK); only Cancel when `ok` is false.
    static void AnswerEntry(const char* text, bool ok = true);

    FrameFixture frame;
    platform::user::MessageBoxAnswerer boxes{IDYES};
};

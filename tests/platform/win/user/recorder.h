// Test support for the window layer: a window class whose procedure records every message
// it gets, by window name and message name, before the default processing.
#pragma once

#include <QApplication>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/win/user/qtbridge.h"
#include "platform/win/user/wingdi.h"

namespace testing_win {

std::string MessageName(UINT message);

class Recorder {
  public:
    Recorder();
    ~Recorder();

    // A recording window; `parent` 0 makes a top-level window.
    HWND Make(const std::string& name, DWORD style, HWND parent = 0, int id = 0,
              RECT where = {0, 0, 200, 150});
    void Name(HWND hwnd, const std::string& name) { names_[hwnd] = name; }

    // Messages recorded since the last Clear, as "name:WM_X", optionally only those named.
    std::vector<std::string> Log(const std::vector<UINT>& only = {}) const;
    void Clear() {
        log_.clear();
        raw_.clear();
    }
    // A handler that runs instead of the default processing; its result is returned.
    void On(UINT message, std::function<LRESULT(HWND, WPARAM, LPARAM)> handler) {
        handlers_[message] = handler;
    }
    void Off(UINT message) { handlers_.erase(message); }
    std::vector<MSG> Raw() const { return raw_; }

    // An MDI child of `client` of the MDI child class, made through WM_MDICREATE.
    HWND MakeMdiChild(const std::string& name, HWND client, DWORD style = 0);

    static Recorder* current;
    static const char* kClass;     // default processing: DefWindowProc
    static const char* kMdiClass;  // default processing: DefMDIChildProc

  private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT MdiProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static bool Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    std::map<HWND, std::string> names_;
    std::vector<std::pair<std::string, UINT>> log_;
    std::vector<MSG> raw_;
    std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> handlers_;
    std::vector<HWND> made_;
    std::string pending_;  // the name of the window being made
};

// Runs Qt's events and dispatches what is queued, the way a plain message loop would.
void Pump(int rounds = 3);

}  // namespace testing_win

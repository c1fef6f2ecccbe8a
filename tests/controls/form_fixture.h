// Test support for forms hosted in the frame: the bobx frame made offscreen (with its
// system manager), forms opened in it as MDI children, and verbs that drive them as a
// person does: real Qt keys through the application's dialog keyboard, typed characters,
// texts and selections read back. Shared by the control toolkit's and the forms' tests.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <utility>

#include "platform/owl/application.h"
#include "shell/tprogwin.h"

class FormFixture : public ::testing::Test {
  protected:
    FormFixture();
    ~FormFixture() override;

    // Makes the form's window in the frame (the object is deleted when that fails).
    template <class T>
    T* Open(T* form) {
        T* made = static_cast<T*>(app_->MakeWindow(form));
        Pump();
        return made;
    }
    // Runs Qt's events and the layer's queue, through the application's dialog keys.
    void Pump();
    // A key pressed and released on the window's widget (the focused window's when hwnd is 0).
    void Key(HWND hwnd, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = {});
    // Characters sent to a control as typed (WM_CHAR), CP1252 bytes.
    static void Type(HWND hwnd, const std::string& text);
    static std::string Text(HWND hwnd);
    static void SetText(HWND hwnd, const std::string& text);  // as a transfer does: not a change
    static std::pair<int, int> Selection(HWND hwnd);
    static void Select(HWND hwnd, int start, int end);
    // Whether a window of that handle still exists.
    static bool Alive(HWND hwnd);

    TProgramWindow* frame() const { return frame_; }
    HWND client() const;
    TApplication* app() const { return app_.get(); }

  private:
    std::unique_ptr<TApplication> app_;
    TProgramWindow* frame_ = nullptr;
};

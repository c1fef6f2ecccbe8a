// The Qt widgets behind EDIT: QLineEdit for one line, QPlainTextEdit for several, behind
// one small interface in Qt positions (one character per line break). The window
// procedure (edit.cpp) does every change itself, so that a program's handlers see and
// decide each keystroke as on the platform; the widgets only show and select with the mouse.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/win/user/controls/controls_internal.h"

namespace platform::user::controls {

class EditCore {
  public:
    virtual ~EditCore() = default;
    virtual QString Text() const = 0;  // "\n" between lines
    virtual void Selection(int* anchor, int* caret) const = 0;
    virtual void Select(int anchor, int caret) = 0;
    virtual void Replace(int from, int to, const QString& text) = 0;  // caret after it
    virtual void SetAll(const QString& text) = 0;                     // caret at 0
    virtual int VisibleLines() const = 0;
    virtual int FirstVisibleLine() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;

    int limit = 30000;
    bool modified = false;
};

class SingleLineEdit : public QLineEdit, public EditCore {
  public:
    SingleLineEdit(DWORD style, QWidget* parent);
    QString Text() const override { return text(); }
    void Selection(int* anchor, int* caret) const override;
    void Select(int anchor, int caret) override;
    void Replace(int from, int to, const QString& text) override;
    void SetAll(const QString& text) override;
    int VisibleLines() const override { return 1; }
    int FirstVisibleLine() const override { return 0; }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
};

class MultiLineEdit : public QPlainTextEdit, public EditCore {
  public:
    MultiLineEdit(DWORD style, QWidget* parent);
    QString Text() const override;
    void Selection(int* anchor, int* caret) const override;
    void Select(int anchor, int caret) override;
    void Replace(int from, int to, const QString& text) override;
    void SetAll(const QString& text) override;
    int VisibleLines() const override;
    int FirstVisibleLine() const override;
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
};

EditCore* EditOf(HWND hwnd);

}  // namespace platform::user::controls

// The Qt widgets behind EDIT: QLineEdit for one line, QPlainTextEdit for several, behind
// one small interface in Qt positions (one character per line break). The window
// procedure (edit.cpp) does every change itself, so that a program's handlers see and
// decide each keystroke as on the platform; the widgets only show and select with the mouse.
// Lines, positions and pieces of the text are read without copying the whole text: the
// several-line widget answers from its document's blocks.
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

    // The text's measure in Qt positions, as Text() would give it; these forms read Text()
    // (a QLineEdit's own shared string).
    virtual int Length() const { return static_cast<int>(Text().size()); }
    virtual int LineCount() const;                          // at least 1
    virtual int LineOf(int q) const;                        // the line holding position q
    virtual int StartOfLine(int line) const;                // -1 when there is no such line
    virtual int LineStart(int q) const;                     // the start of q's line
    virtual int LineEnd(int q) const;                       // the break that ends q's line, or Length()
    virtual QChar At(int q) const { return Text().at(q); }  // 0 <= q < Length()
    virtual QString Slice(int from, int to) const { return Text().mid(from, to - from); }

    // The platform's positions count two characters per line break ("\r\n").
    int WinPos(int q) const;
    int QtPos(int w) const;  // a platform position inside a line break is before it
    int WinLength() const { return WinPos(Length()); }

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
    int Length() const override;
    int LineCount() const override;
    int LineOf(int q) const override;
    int StartOfLine(int line) const override;
    int LineStart(int q) const override;
    int LineEnd(int q) const override;
    QChar At(int q) const override;
    QString Slice(int from, int to) const override;
};

EditCore* EditOf(HWND hwnd);

}  // namespace platform::user::controls

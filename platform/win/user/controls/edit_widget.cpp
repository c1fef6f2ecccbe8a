// The widgets behind EDIT (see edit_widget.h).
#include "platform/win/user/controls/edit_widget.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace platform::user::controls {
namespace {

Qt::Alignment AlignmentOf(DWORD style) {
    switch (style & 3) {
        case ES_CENTER:
            return Qt::AlignHCenter;
        case ES_RIGHT:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

// Typing, dropping and the context menu all bypass the window procedure: none of them.
void RestrictToShowing(QWidget* widget) {
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    widget->setAcceptDrops(false);
}

QChar LineBreakAsNewline(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator ? QLatin1Char('\n') : c;
}

}  // namespace

int EditCore::LineCount() const {
    return LineOf(Length()) + 1;
}

int EditCore::LineOf(int q) const {
    const QString t = Text();
    return static_cast<int>(QStringView(t).left(std::clamp(q, 0, static_cast<int>(t.size()))).count(u'\n'));
}

int EditCore::StartOfLine(int line) const {
    const QString t = Text();
    int q = 0;
    for (int i = 0; i < line; ++i) {
        const int nl = static_cast<int>(t.indexOf(QLatin1Char('\n'), q));
        if (nl < 0) {
            return -1;
        }
        q = nl + 1;
    }
    return line < 0 ? -1 : q;
}

int EditCore::LineStart(int q) const {
    const QString t = Text();
    return q > 0 ? static_cast<int>(t.lastIndexOf(QLatin1Char('\n'), q - 1)) + 1 : 0;
}

int EditCore::LineEnd(int q) const {
    const QString t = Text();
    const int nl = static_cast<int>(t.indexOf(QLatin1Char('\n'), q));
    return nl < 0 ? static_cast<int>(t.size()) : nl;
}

int EditCore::WinPos(int q) const {
    q = std::clamp(q, 0, Length());
    return q + LineOf(q);
}

// The last line whose platform start is at or before w, by a binary search on the lines.
int EditCore::QtPos(int w) const {
    int lo = 0;
    int hi = LineCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (StartOfLine(mid) + mid <= w) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    const int start = StartOfLine(lo);
    const int into = std::max(w - (start + lo), 0);
    return std::min(start + into, LineEnd(start));
}

SingleLineEdit::SingleLineEdit(DWORD style, QWidget* parent) : QLineEdit(parent) {
    RestrictToShowing(this);
    setFrame(style & WS_BORDER);
    setAlignment(AlignmentOf(style) | Qt::AlignVCenter);
    setMaxLength(65535);
    setDragEnabled(false);
    setReadOnly(style & ES_READONLY);
    if (style & ES_PASSWORD) {
        setEchoMode(QLineEdit::Password);
    }
}

void SingleLineEdit::Selection(int* anchor, int* caret) const {
    *caret = cursorPosition();
    if (!hasSelectedText()) {
        *anchor = *caret;
        return;
    }
    const int start = selectionStart();
    const int end = start + static_cast<int>(selectedText().size());
    *anchor = *caret == start ? end : start;
}

void SingleLineEdit::Select(int anchor, int caret) {
    if (anchor == caret) {
        deselect();
        setCursorPosition(caret);
    } else {
        setSelection(anchor, caret - anchor);
    }
}

void SingleLineEdit::Replace(int from, int to, const QString& inserted) {
    QString t = text();
    t.replace(from, to - from, inserted);
    setText(t);
    setCursorPosition(from + static_cast<int>(inserted.size()));
}

void SingleLineEdit::SetAll(const QString& t) {
    QString line = t;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    setText(line);
    setCursorPosition(0);
}

MultiLineEdit::MultiLineEdit(DWORD style, QWidget* parent) : QPlainTextEdit(parent) {
    RestrictToShowing(this);
    viewport()->setAcceptDrops(false);
    setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Without horizontal scrolling the platform wraps long lines at the right edge.
    setLineWrapMode((style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap
                                                            : QPlainTextEdit::WidgetWidth);
    setReadOnly(style & ES_READONLY);
    setTabChangesFocus(true);
}

QString MultiLineEdit::Text() const {
    QString raw = document()->toRawText();
    for (QChar& c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            c = QLatin1Char('\n');
        }
    }
    return raw;
}

void MultiLineEdit::Selection(int* anchor, int* caret) const {
    const QTextCursor c = textCursor();
    *anchor = c.anchor();
    *caret = c.position();
}

void MultiLineEdit::Select(int anchor, int caret) {
    QTextCursor c = textCursor();
    c.setPosition(anchor);
    c.setPosition(caret, QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
}

void MultiLineEdit::Replace(int from, int to, const QString& inserted) {
    QTextCursor c = textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.insertText(inserted);
    setTextCursor(c);
    ensureCursorVisible();
}

void MultiLineEdit::SetAll(const QString& t) {
    setPlainText(t);
    QTextCursor c = textCursor();
    c.setPosition(0);
    setTextCursor(c);
}

int MultiLineEdit::Length() const {
    return document()->characterCount() - 1;
}

int MultiLineEdit::LineCount() const {
    return document()->blockCount();
}

int MultiLineEdit::LineOf(int q) const {
    return document()->findBlock(std::clamp(q, 0, Length())).blockNumber();
}

int MultiLineEdit::StartOfLine(int line) const {
    const QTextBlock block = line >= 0 ? document()->findBlockByNumber(line) : QTextBlock();
    return block.isValid() ? block.position() : -1;
}

int MultiLineEdit::LineStart(int q) const {
    return document()->findBlock(std::clamp(q, 0, Length())).position();
}

int MultiLineEdit::LineEnd(int q) const {
    const QTextBlock block = document()->findBlock(std::clamp(q, 0, Length()));
    return block.position() + block.length() - 1;
}

QChar MultiLineEdit::At(int q) const {
    return LineBreakAsNewline(document()->characterAt(q));
}

QString MultiLineEdit::Slice(int from, int to) const {
    QTextCursor c(document());
    c.setPosition(std::clamp(from, 0, Length()));
    c.setPosition(std::clamp(to, 0, Length()), QTextCursor::KeepAnchor);
    QString text = c.selectedText();
    for (QChar& ch : text) {
        ch = LineBreakAsNewline(ch);
    }
    return text;
}

int MultiLineEdit::VisibleLines() const {
    const int step = std::max(1, fontMetrics().lineSpacing());
    return std::max(1, viewport()->height() / step);
}

int MultiLineEdit::FirstVisibleLine() const {
    return verticalScrollBar()->value();
}

EditCore* EditOf(HWND hwnd) {
    return dynamic_cast<EditCore*>(ClientWidget(hwnd));
}

}  // namespace platform::user::controls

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

}  // namespace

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

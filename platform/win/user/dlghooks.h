// Hooks for tests of programs that show message boxes: a hook sees each box the program
// asks for (owner, text, caption and style, CP1252) and answers it with the button to
// press, so that no box appears and no one has to click.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/user/windlg.h"

namespace platform::user {

struct MessageBoxCall {
    HWND owner = 0;
    std::string text;
    std::string caption;  // the caption shown (the default one when the program gave none)
    UINT type = 0;
};

// Returns the button id MessageBox is to return (IDOK ... IDNO).
using MessageBoxHook = std::function<int(const MessageBoxCall&)>;

// Installs `hook` (an empty one removes it) and returns the one it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Installs a hook for its lifetime and keeps every box it answered, in order.
class MessageBoxAnswerer {
  public:
    explicit MessageBoxAnswerer(int answer = IDOK);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    void Answer(int answer) { answer_ = answer; }
    const std::vector<MessageBoxCall>& Calls() const { return calls_; }

  private:
    int answer_;
    std::vector<MessageBoxCall> calls_;
    MessageBoxHook previous_;
};

}  // namespace platform::user

// The wait cursor for the lifetime of the object: set when it is made, and the cursor that
// was there before comes back when it goes (so nested ones unwind in order).
#pragma once

#include "platform/win/user/winuser.h"

namespace platform::user {

class WaitCursor {
  public:
    WaitCursor() : previous_(SetCursor(LoadCursor(0, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    HCURSOR previous_;
};

}  // namespace platform::user

// What the program manager service does with a command text: parse it strictly, then carry
// out its commands in order on the desktop menu. The DDE server answers each execute
// request with the result of Execute.
#pragma once

#include <string>
#include <string_view>

#include "platform/progman/desktop_menu.h"

namespace progman {

class ProgramManager {
  public:
    explicit ProgramManager(DesktopMenu menu) : menu_(std::move(menu)) {}

    // Carries out `text` (CP1252, as the sender's platform writes it). A text that does not
    // parse is refused with nothing done. Otherwise the commands run in order and the first
    // that fails stops the rest (those before it stay done). CreateGroup and ShowGroup make
    // their group the one AddItem adds to; ShowGroup of an unknown group and AddItem before
    // any group are refused. Paths may use '\' for '/'.
    Status Execute(std::string_view text);

    // The group AddItem adds to (UTF-8), empty before the first CreateGroup or ShowGroup.
    const std::string& CurrentGroup() const { return currentGroup_; }

  private:
    DesktopMenu menu_;
    std::string currentGroup_;
};

}  // namespace progman

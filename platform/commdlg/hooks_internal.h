// The installed file dialog hook, for the dialogs to call.
#pragma once

#include "platform/commdlg/hooks.h"

namespace platform::commdlg {

FileDialogHook& CurrentHook();

}  // namespace platform::commdlg

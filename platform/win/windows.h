// The platform interface the programs include: the KERNEL share (base types, strings,
// files, profiles, resources) and the USER and GDI share (windows, messages, painting).
#pragma once

#include "platform/win/kernel/windef.h"
#if __has_include("platform/win/kernel/kernel.h")
#include "platform/win/kernel/kernel.h"
#endif
#include "platform/win/user/wingdi.h"
#include "platform/win/user/winuser.h"

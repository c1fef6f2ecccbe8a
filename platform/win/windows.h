// The platform interface the programs include: the KERNEL share (base types, strings,
// files, paths, profiles, modules, resources) and the USER and GDI share (windows,
// messages, input, painting, menus, dialogs, message boxes, help).
#pragma once

#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/globalmem.h"
#include "platform/win/kernel/lstring.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/kernel/systime.h"
#include "platform/win/kernel/windef.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/windlg.h"
#include "platform/win/user/wingdi.h"
#include "platform/win/user/winuser.h"

// The window class library the programs derive their windows from: the application, the
// window object and window, the MDI frame and client, and the scroller.
#pragma once

#include "platform/owl/application.h"
#include "platform/owl/dispatch.h"
#include "platform/owl/mdi.h"
#include "platform/owl/module.h"
#include "platform/owl/scroller.h"
#include "platform/owl/window.h"
#include "platform/owl/windows_object.h"

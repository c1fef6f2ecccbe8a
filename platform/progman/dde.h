// The DDE messages of the 16-bit platform and the layout of their parameters, as the
// program manager conversation uses them:
//   WM_DDE_INITIATE  wParam = client window, lParam = MAKELPARAM(service atom, topic atom)
//   WM_DDE_ACK       wParam = answering window; to an initiate: MAKELPARAM(service, topic),
//                    to an execute: MAKELPARAM(status word, command block)
//   WM_DDE_EXECUTE   wParam = client window, lParam = MAKELPARAM(0, command block)
//   WM_DDE_TERMINATE wParam = window that ends the conversation, lParam = 0
#pragma once

#include "platform/win/kernel/windef.h"

constexpr UINT WM_DDE_FIRST = 0x03E0;
constexpr UINT WM_DDE_INITIATE = WM_DDE_FIRST;
constexpr UINT WM_DDE_TERMINATE = WM_DDE_FIRST + 1;
constexpr UINT WM_DDE_ADVISE = WM_DDE_FIRST + 2;
constexpr UINT WM_DDE_UNADVISE = WM_DDE_FIRST + 3;
constexpr UINT WM_DDE_ACK = WM_DDE_FIRST + 4;
constexpr UINT WM_DDE_DATA = WM_DDE_FIRST + 5;
constexpr UINT WM_DDE_REQUEST = WM_DDE_FIRST + 6;
constexpr UINT WM_DDE_POKE = WM_DDE_FIRST + 7;
constexpr UINT WM_DDE_EXECUTE = WM_DDE_FIRST + 8;
constexpr UINT WM_DDE_LAST = WM_DDE_EXECUTE;

// Bits of the status word of a WM_DDE_ACK (the DDEACK record): fAck set for a positive
// acknowledgement, fBusy when the server could not take the request now, the low byte an
// application's own return code.
constexpr WORD DDE_FACK = 0x8000;
constexpr WORD DDE_FBUSY = 0x4000;
constexpr WORD DDE_FAPPSTATUS = 0x00FF;

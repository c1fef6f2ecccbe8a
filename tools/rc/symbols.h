// The platform's style and identifier constants that resource scripts name without
// including a header: WS_, DS_, ES_, BS_, SS_, LBS_, CBS_, SBS_ styles and IDOK...IDNO.
#pragma once

#include <cstdint>
#include <string>

namespace rc {

// The value of a built-in constant; false when `name` is none.
bool LookupConstant(const std::string& name, uint32_t& value);

namespace style {
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t DS_SETFONT = 0x40;
}  // namespace style

}  // namespace rc

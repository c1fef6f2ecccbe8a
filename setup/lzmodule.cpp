// The entries of the built-in "lzexpand.dll".
#include "setup/lzmodule.h"

#include "platform/lzexpand/lzexpand.h"
#include "platform/win/kernel/module.h"

namespace {

const platform::BuiltinExport kExports[] = {
    {"GetExpandedName", reinterpret_cast<FARPROC>(&GetExpandedName)},
    {"LZOpenFile", reinterpret_cast<FARPROC>(&LZOpenFile)},
    {"LZCopy", reinterpret_cast<FARPROC>(&LZCopy)},
    {"LZClose", reinterpret_cast<FARPROC>(&LZClose)},
};

}  // namespace

bool RegisterLzexpandModule() {
    // The static local is initialised on the first call only and keeps the result, so when the
    // name was refused, later callers get the same false without another attempt.
    static const bool registered =
        platform::RegisterBuiltinModule("lzexpand.dll", kExports, sizeof kExports / sizeof kExports[0]);
    return registered;
}

// TModule: creating and running window objects on behalf of a module.
#include "platform/owl/module.h"

#include <cstdio>
#include <cstring>

#include "platform/owl/windows_object.h"
#include "platform/win/kernel/module.h"

namespace {
// Brings window objects to life for a module and takes them over: a failed creation or a finished
// modal run ends with the object deleted. Failures go through the virtual Error, called while the
// object still exists.
LPSTR CopyText(LPCSTR text) {
    if (!text) {
        return nullptr;
    }
    const std::size_t n = std::strlen(text);
    auto* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}
}  // namespace

// 0 names the program, as it does for the kernel's module and resource calls.
TModule::TModule(LPCSTR name, HINSTANCE instance, LPSTR cmdLine)
    : Name(CopyText(name)), hInstance(instance ? instance : PROGRAM_INSTANCE), lpCmdLine(cmdLine) {}

TModule::~TModule() {
    delete[] Name;
}

TWindowsObject* TModule::MakeWindow(TWindowsObject* object) {
    if (!object) {
        return nullptr;
    }
    // An object whose constructor left a nonzero Status is not created, only reported and deleted.
    if (object->Status == 0 && object->Create()) {
        return object;
    }
    Error(object->Status ? object->Status : EM_INVALIDWINDOW);
    delete object;
    return nullptr;
}

int TModule::ExecDialog(TWindowsObject* dialog) {
    if (!dialog) {
        return EM_INVALIDWINDOW;
    }
    // An object without an Execute of its own returns EM_INVALIDWINDOW, -5, which is reported and
    // handed back.
    const int result = dialog->Status ? dialog->Status : dialog->Execute();
    if (result < 0) {
        Error(result);
    }
    delete dialog;
    return result;
}

void TModule::Error(int errorCode) {
    std::fprintf(stderr, "%s: a window could not be made (error %d)\n", Name ? Name : "module", errorCode);
}

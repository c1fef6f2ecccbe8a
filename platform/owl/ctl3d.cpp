// The 3D-controls calls: registrations per module, and repainting on a colour change.
#include "platform/owl/ctl3d.h"

#include <QApplication>
#include <QWidget>
#include <map>

#include "platform/win/user/qtbridge.h"

namespace {
// Keeps a registration count and an automatic-subclassing mark for each module in one shared map.
// An entry exists only while its count is above zero, so the other calls read a missing entry as
// not registered.
struct Registration {
    int count = 0;
    bool autoSubclass = false;
};
std::map<HINSTANCE, Registration>& Registrations() {
    static std::map<HINSTANCE, Registration> registrations;
    return registrations;
}
}  // namespace

BOOL Ctl3dRegister(HINSTANCE instance) {
    ++Registrations()[instance].count;
    return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE instance) {
    auto it = Registrations().find(instance);
    if (it == Registrations().end()) {
        return FALSE;
    }
    // After two registrations, the first unregister leaves count 1 and keeps the mark; the second
    // erases the entry, so a later registration starts unmarked.
    if (--it->second.count == 0) {
        Registrations().erase(it);
    }
    return TRUE;
}

BOOL Ctl3dAutoSubclass(HINSTANCE instance) {
    auto it = Registrations().find(instance);
    if (it == Registrations().end()) {
        return FALSE;
    }
    it->second.autoSubclass = true;
    return TRUE;
}

BOOL Ctl3dSubclassDlg(HWND dialog, WORD) {
    return IsWindow(dialog);
}

BOOL Ctl3dSubclassCtl(HWND control) {
    return IsWindow(control);
}

BOOL Ctl3dColorChange() {
    if (QApplication* app = platform::user::EnsureApplication()) {
        for (QWidget* top : app->topLevelWidgets()) {
            top->update();
            // findChildren searches recursively, so nested widgets are reached too; update only
            // schedules the painting.
            for (QWidget* child : top->findChildren<QWidget*>()) {
                child->update();
            }
        }
    }
    return TRUE;
}

BOOL Ctl3dEnabled() {
    return !Registrations().empty();
}

BOOL Ctl3dIsAutoSubclassed(HINSTANCE instance) {
    auto it = Registrations().find(instance);
    // Looked up with find because operator[] would insert an entry, and Ctl3dEnabled would then
    // answer TRUE.
    return it != Registrations().end() && it->second.autoSubclass;
}

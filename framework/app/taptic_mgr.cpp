/*
 * Forwards each haptic call to a replaceable table of functions, passing enum values as plain
 * integers.
 */
#include "framework/app/taptic_mgr.h"

namespace Lum {

namespace {

TapticMgr::Native& Table() {
    // Built on the first call, so the table is ready even when used during the static
    // initialisation of another source file.
    static TapticMgr::Native table;
    return table;
}

}  // namespace

void TapticMgr::Notification(NotificationFeedback feedback) {
    if (Table().notification) Table().notification(static_cast<int>(feedback));
}

void TapticMgr::Impact(ImpactFeedback feedback) {
    if (Table().impact) Table().impact(static_cast<int>(feedback));
}

void TapticMgr::Selection() {
    if (Table().selection) Table().selection();
}

bool TapticMgr::IsSupport() {
    return Table().isSupport ? Table().isSupport() : false;
}

void TapticMgr::SetNative(Native native) {
    Table() = std::move(native);
}

}  // namespace Lum

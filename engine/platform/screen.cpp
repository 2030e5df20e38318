/*
 * Holds the screen's values in one global record that setters write and getters read back. The
 * safe area alone is derived, from the current size, while none is set. Reset replaces the whole
 * record, so new fields return to their defaults with it.
 */
#include "engine/platform/screen.h"

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = Screen::kSystemSetting;
    std::vector<ResolutionRequest> resolutionRequests;
    // Empty means "follow the size", which differs from an area set explicitly.
    std::optional<Rect> safeArea;
};

ScreenState g_screen;

}  // namespace

int Screen::width() {
    return g_screen.width;
}
int Screen::height() {
    return g_screen.height;
}

void Screen::SetSize(int width, int height) {
    g_screen.width = width;
    g_screen.height = height;
}

ScreenOrientation Screen::orientation() {
    return g_screen.orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    g_screen.orientation = orientation;
}

int Screen::sleepTimeout() {
    return g_screen.sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    g_screen.sleepTimeout = timeout;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    g_screen.resolutionRequests.push_back({width, height, fullScreen});
}

const std::vector<ResolutionRequest>& Screen::resolutionRequests() {
    // Refers to the live list: a later SetResolution shows through it and may invalidate
    // iterators.
    return g_screen.resolutionRequests;
}

Rect Screen::safeArea() {
    // A set area is returned as it is, even after a SetSize; without one, SetSize(1000, 500) gives
    // (0, 0, 1000, 500).
    if (g_screen.safeArea) return *g_screen.safeArea;
    return Rect(0.0f, 0.0f, static_cast<float>(g_screen.width), static_cast<float>(g_screen.height));
}

void Screen::SetSafeArea(const Rect& area) {
    g_screen.safeArea = area;
}
void Screen::ClearSafeArea() {
    g_screen.safeArea.reset();
}

void Screen::Reset() {
    g_screen = ScreenState{};
}

}  // namespace engine

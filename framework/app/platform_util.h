#pragma once
// PlatformUtil: the platform number reported to the game service.
class PlatformUtil {
  public:
    PlatformUtil() = delete;
    static int GetCurrentPlatform() { return 4; }
};

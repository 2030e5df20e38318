#pragma once
// MonoIniter: the start-up component. GAMEKEY is the game's key text sent with reports to the server; it is
// empty until the start-up fills it from the build setting.
#include <string>

#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

class MonoIniter : public SingletonMonoBehaviorAutoCreateNoDestroy<MonoIniter> {
  public:
    static inline std::string GAMEKEY;
};

#pragma once
// SwitchManager: the feature switches of the run, by switch number, in memory only.
//
//   SwitchManager::Instance()->SetSwitch(SwitchState::VALID, 1);
//   if (SwitchManager::Instance()->GetSwitch(SwitchState::VALID) == 1) { ... }
#include <map>
#include <vector>

#include "framework/core/singleton.h"
#include "game/app/func_switch_define.h"
#include "game/app/switch_info.h"
#include "game/app/switch_state.h"

class SwitchManager : public Singleton<SwitchManager> {
  public:
    // Inserts the pair or replaces the value held for key.
    void SetSwitch(int key, int value);
    void SetSwitch(SwitchState key, int value) { SetSwitch(static_cast<int>(key), value); }
    // The value held, or -1 when key was never set (which blocks entry for VALID).
    int GetSwitch(int key) const;
    int GetSwitch(SwitchState key) const { return GetSwitch(static_cast<int>(key)); }

    // Every row in order becomes SetSwitch(enumType, state); a later row for the same switch wins.
    void ApplyDefaults(const std::vector<FuncSwitchDefine>& rows);
    // Every item of the reply's list in order.
    void ApplyReply(const SwitchInfo& reply);

    const std::map<int, int>& switches() const { return m_switch; }

  private:
    friend class Singleton<SwitchManager>;
    SwitchManager() = default;

    std::map<int, int> m_switch;
};

// Test reset: the next Instance() starts empty.
struct SwitchManagerTesting {
    static void Reset();
};

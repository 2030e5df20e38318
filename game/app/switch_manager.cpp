/*
 * Holds switch values in a map that both the default rows and the service reply write through
 * SetSwitch. The last write wins, so defaults must be applied before the reply.
 */
#include "game/app/switch_manager.h"

#include "framework/core/core_testing.h"

void SwitchManager::SetSwitch(int key, int value) {
    m_switch[key] = value;
}

int SwitchManager::GetSwitch(int key) const {
    // find() keeps a query from inserting the key.
    const auto found = m_switch.find(key);
    return found == m_switch.end() ? -1 : found->second;
}

void SwitchManager::ApplyDefaults(const std::vector<FuncSwitchDefine>& rows) {
    for (const FuncSwitchDefine& row : rows) SetSwitch(row.enumType, row.state);
}

void SwitchManager::ApplyReply(const SwitchInfo& reply) {
    for (const SwitchInfoListItem& item : reply.data.list) SetSwitch(item.type_enum, item.status);
}

void SwitchManagerTesting::Reset() {
    Lum::CoreTesting::ResetSingleton<SwitchManager>();
}

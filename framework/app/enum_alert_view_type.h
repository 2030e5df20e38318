#pragma once
// EnumAlertViewType: what filled the alert window.
enum class EnumAlertViewType { KOfflineReconnect = 0, KWin = 1, KNone = 2 };

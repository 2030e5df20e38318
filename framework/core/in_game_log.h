#pragma once
// InGameLog: the on-screen log view's component. This build draws no log view; the component marks where
// one sits (on the "init" scene's "GameApp"), so the game's start can find it and switch it off.
//
//   if (auto* view = app.GetComponent<InGameLog>()) view->SetEnabled(false);
#include "engine/core/component.h"

class InGameLog : public engine::Component {};

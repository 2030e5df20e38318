#pragma once
// InitLoader: the first scene's only job, loading "init" asynchronously in place of itself.
#include "engine/core/component.h"

class InitLoader : public engine::Component {
  public:
    void Start() override;
};

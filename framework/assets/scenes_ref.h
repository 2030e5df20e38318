#pragma once
// Lum::ScenesRef: the marker object "ScenesRef" of the current scene. Handles of a whole scene are tied to
// it; it goes with its scene, and the registry re-creates it on the next frame.
//
//   Lum::AssetBundleManager::AutoReleaseOnDestroy(Lum::ScenesRef::Instance()->object(), handle);
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Lum {

struct AssetsTesting;

class ScenesRef : public engine::Component {
  public:
    static ScenesRef* Instance();
    void OnDestroy() override;

  private:
    friend struct AssetsTesting;
    static inline engine::Ref<ScenesRef> m_s_instance;
};

}  // namespace Lum

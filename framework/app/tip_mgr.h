#pragma once
// TipMgr: shows queued tips one after another, one at most every `minGap` seconds of level time. A tip is a
// pooled copy of `preObj` that stands `lifeTime` seconds (real time), then rises by `yEndValue` while its
// canvas group fades out linearly over `duration`, and goes back to the pool. A game derives from it and
// fills each copy in SetTipCtx.
//
//   class CoinTips : public TipMgr {
//       void SetTipCtx(engine::Transform& tip, const std::any& content) override { ... }
//   };
//   tips.Show(std::string("+100"));
//
// A released copy keeps alpha 0: SetTipCtx restores it for the next content. A template without a canvas
// group is reported once at Start; its tips rise without fading.
#include <any>
#include <queue>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

class TipMgr : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> preObj;
    int pooledAmount = 5;
    float lifeTime = 2;
    float yEndValue = 200;
    float duration = 1;
    engine::Ref<engine::Transform> root;
    std::queue<std::any> m_queue;
    float minGap = 1;
    bool debugMode = false;
    engine::tween::Ease easeType = engine::tween::Ease::OutBounce;
    float m_curTime = 0;  // level time of the last tip shown

    void Show(std::any obj) { m_queue.push(std::move(obj)); }
    void SetRoot(engine::Ref<engine::Transform> target) { root = target; }

    virtual void SetTipCtx(engine::Transform& trans, const std::any& dataInfo) = 0;

    void Start() override;
    void Update() override;

  private:
    void Execute(const std::any& content);
};

#pragma once
// SliderTipMgr: two lanes of sliding tips, left-to-right and right-to-left, each with slot positions. A
// queued content takes a free slot at random, slides to local x `xEndValue` over `duration`, and after
// `lifeTime` seconds of real time (counted from the start of the slide) goes back to the pool, freeing its
// slot. A lane without slots only queues. A game derives from it and fills each copy per lane.
//
//   class Banner : public SliderTipMgr { ... SetLeft2RightCtx / SetRight2LeftCtx ... };
//   banner.ShowLeft2Right(std::string("combo!"));
#include <any>
#include <map>
#include <queue>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

class SliderTipMgr : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> left2RightPreObj;
    engine::Ref<engine::SceneObject> right2LeftPreObj;
    int pooledAmount = 5;
    float xEndValue = 200;
    float duration = 0.3f;
    float lifeTime = 3;
    engine::Ref<engine::Transform> root;
    std::vector<engine::Ref<engine::Transform>> left2RightPoses;
    std::vector<engine::Ref<engine::Transform>> right2LeftPoses;
    std::queue<std::any> m_left2RightQueue;
    std::queue<std::any> m_right2LeftQueue;
    float minGap = 0;
    bool debugMode = false;
    engine::tween::Ease easeType = engine::tween::Ease::OutBounce;

    void ShowLeft2Right(std::any obj) { m_left2RightQueue.push(std::move(obj)); }
    void ShowRight2Left(std::any obj) { m_right2LeftQueue.push(std::move(obj)); }
    void SetRoot(engine::Ref<engine::Transform> target) { root = target; }
    // A free slot of the lane, uniform among the free ones (the World's Random), or -1.
    int GetRandomAvailIndex(bool isLeft);
    // Whether slot `index` of the lane is free (false for an unknown index).
    bool IsSlotFree(bool isLeft, int index) const;

    virtual void SetLeft2RightCtx(engine::Transform& trans, const std::any& dataInfo) = 0;
    virtual void SetRight2LeftCtx(engine::Transform& trans, const std::any& dataInfo) = 0;

    void Start() override;
    void Update() override;

  private:
    void UpdateLane(bool isLeft);
    void Execute(bool isLeft, int index, const std::any& content);

    std::map<int, bool> _left2RightAvailableDic;
    std::map<int, bool> _right2LeftAvailableDic;
    float _curLeft2RightTime = 0;
    float _curRight2LeftTime = 0;
};

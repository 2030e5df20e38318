#pragma once
// TipManager: short texts that float up and fade out, shown on pooled copies of one template that carries a
// text. Nothing sets the template for it: set preObj (and the pool settings), then run Init again for a
// pool filled in advance.
//
//   TipManager& tips = *TipManager::Instance();
//   tips.preObj = tipTemplate;          // a scene object with an engine::Text on it or below it
//   tips.pooledAmount = 3;
//   tips.Init();
//   tips.Show("+100");
//
// Without a template, or with one that has no text, nothing is pooled or shown and an error line says why.
// Tweens run on the default timing (scaled time); entries destroyed with their scene leave the pool.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/core/singleton.h"

class TipManager : public Singleton<TipManager> {
  public:
    engine::Ref<engine::SceneObject> preObj;
    int pooledAmount = 0;
    bool lockPoolSize = false;
    float yEndValue = 200.0f;
    float duration = 1.0f;
    std::vector<engine::Ref<engine::SceneObject>> m_pooledObjects;
    int m_currentIndex = 0;

    // A new, empty pool, then pooledAmount inactive copies of preObj when it is set.
    void Init() override;
    // Under the template's parent with its local pose, or at the local origin with no parent.
    void SetObjParent(engine::SceneObject& myObj) const;
    // The next inactive entry from m_currentIndex on, else a new copy unless lockPoolSize; none otherwise.
    engine::Ref<engine::SceneObject> GetPooledObject();
    void Show(const std::string& str);

  private:
    friend class Singleton<TipManager>;
    TipManager() = default;

    // preObj when it can make tips; none with an error line otherwise.
    bool CanCopy() const;
    engine::Ref<engine::SceneObject> NewCopy();
};

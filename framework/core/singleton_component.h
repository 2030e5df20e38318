#pragma once
// The shared working of the four component singleton bases; each base picks whether it creates itself when
// missing, whether it survives scene changes and whether it counts its instances.
//
// An instance is missing when the stored Ref reads null (never stored, or destroyed). Registration runs in
// Awake (inside AddComponent on an active object); a subclass overriding Awake or OnDestroy calls the base
// first and does its set-up in Init().
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/core/singleton_game_object.h"

namespace Lum {

struct CoreTesting;

struct SingletonKind {
    bool creates;
    bool persists;
    bool counts;
};

template <class T, SingletonKind Kind>
class SingletonComponent : public engine::Component {
  public:
    using SingletonBase = SingletonComponent;

    // T, or null from the non-creating kinds when no component has registered. Valid within one call; code
    // that keeps the manager keeps an engine::Ref<T>.
    static T* Instance() {
        if constexpr (Kind.creates) {
            if (!s_instance) CreateInstance();
        }
        return s_instance.Get();
    }

    virtual void Init() {}

    void Awake() override {
        if constexpr (Kind.counts) {
            if (!s_instance)
                Register();
            else
                engine::Destroy(*this);
            ++instance_count;
        } else {
            // The creating persistent kind marks its object first, duplicate or not, so the object lives on.
            if constexpr (Kind.persists && Kind.creates) engine::World::Current().MarkPersistent(object());
            if (s_instance) {
                engine::Destroy(*this);
                return;
            }
            if constexpr (Kind.persists && !Kind.creates) engine::World::Current().MarkPersistent(object());
            Register();
        }
    }

    void OnDestroy() override {
        if constexpr (Kind.counts) {
            if (--instance_count == 0) s_instance = nullptr;
        }
    }

  protected:
    // Makes the instance on the shared host when none exists. A search that finds live, unregistered
    // components adopts the first of them in creation order (its Init runs unless it already ran) and
    // destroys the others, so Instance() of a creating kind never returns null; components already pending
    // destruction are passed over, so a release followed by Instance() in the same frame builds a new one.
    static void CreateInstance() requires(Kind.creates) {
        if (s_instance) return;
        engine::SceneObject* host = SingletonGameObject::GetObject();
        if (!host) return;
        if constexpr (Kind.persists) engine::World::Current().MarkPersistent(*host);
        std::vector<T*> found;
        for (T* c : engine::World::Current().FindComponents<T>())
            if (!c->IsPendingDestroy()) found.push_back(c);
        if (found.empty()) {
            host->AddComponent<T>();
            return;
        }
        std::sort(found.begin(), found.end(),
                  [](const T* a, const T* b) { return a->instanceId() < b->instanceId(); });
        static_cast<SingletonComponent*>(found.front())->Register();
        for (std::size_t i = 1; i < found.size(); ++i) engine::Destroy(*found[i]);
    }

    static void ReleaseInstance() requires(Kind.creates || Kind.persists) {
        if (T* instance = s_instance.Get()) {
            engine::Destroy(*instance);
            s_instance = nullptr;
        }
    }

  private:
    friend struct CoreTesting;

    void Register() {
        s_instance = engine::Ref<T>(static_cast<T*>(this));
        if (!initDone_) {
            initDone_ = true;
            Init();
        }
    }

    bool initDone_ = false;
    static inline engine::Ref<T> s_instance;
    static inline std::int32_t instance_count = 0;
};

}  // namespace Lum

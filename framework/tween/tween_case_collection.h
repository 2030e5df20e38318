#pragma once
// Lum::TweenCaseCollection: a group of tweens that completes once, after its last member completes. A
// killed member never completes, so it keeps the collection from completing. Members hold the collection
// weakly, so a collection nobody keeps simply goes away.
//
//   auto group = Lum::CustomTween::BeginTweenCaseCollection();
//   Lum::CustomTween::DoFloat(0, 1, 0.3f, setA);
//   Lum::CustomTween::DoFloat(0, 1, 0.5f, setB);
//   Lum::CustomTween::EndTweenCaseCollection();
//   group->OnComplete([] { ShowNext(); });
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/tween/tween_case.h"

namespace Lum {

class TweenCaseCollection : public std::enable_shared_from_this<TweenCaseCollection> {
  public:
    std::vector<std::shared_ptr<TweenCase>> tweenCases;
    std::vector<TweenCallback> onCompleteCallback;
    std::int32_t completedTweensCount = 0;
    std::int32_t tweensCount = 0;

    void AddTween(const std::shared_ptr<TweenCase>& tweenCase);
    void OnTweenCaseComplete();
    // True when every member has completed (an empty collection too).
    bool IsComplete() const;
    void Complete();
    void Kill();
    TweenCaseCollection& OnComplete(TweenCallback callback);
};

// collection + case: adds the case and yields the collection.
inline const std::shared_ptr<TweenCaseCollection>& operator+(
    const std::shared_ptr<TweenCaseCollection>& collection, const std::shared_ptr<TweenCase>& tweenCase) {
    collection->AddTween(tweenCase);
    return collection;
}

}  // namespace Lum

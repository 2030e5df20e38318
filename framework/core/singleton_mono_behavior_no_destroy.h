#pragma once
// SingletonMonoBehaviorNoDestroy<T>: a scene singleton that, once registered, survives scene changes; never
// creates itself. A duplicate is destroyed (its object stays where it was).
#include "framework/core/singleton_component.h"

template <class T>
class SingletonMonoBehaviorNoDestroy
    : public Lum::SingletonComponent<T, Lum::SingletonKind{false, true, false}> {
  public:
    using Lum::SingletonComponent<T, Lum::SingletonKind{false, true, false}>::ReleaseInstance;
};

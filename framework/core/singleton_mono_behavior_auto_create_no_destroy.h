#pragma once
// SingletonMonoBehaviorAutoCreateNoDestroy<T>: made on the shared host when asked for and missing, and
// surviving scene changes (the host is marked persistent). A duplicate in a newly loaded scene is removed,
// but its object is marked persistent first and so lives on.
//
//   SoundMgr::Instance()->Play("click");
#include "framework/core/singleton_component.h"

template <class T>
class SingletonMonoBehaviorAutoCreateNoDestroy
    : public Lum::SingletonComponent<T, Lum::SingletonKind{true, true, false}> {
  public:
    using Lum::SingletonComponent<T, Lum::SingletonKind{true, true, false}>::CreateInstance;
    using Lum::SingletonComponent<T, Lum::SingletonKind{true, true, false}>::ReleaseInstance;
};

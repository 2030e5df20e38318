#pragma once
// SingletonMonoBehaviorAutoCreate<T>: made on the shared host "SingletonObject" when asked for and missing;
// does not itself survive scene changes (it does when the host is persistent).
//
//   SwipeMgr::Instance()->Enable();
#include "framework/core/singleton_component.h"

template <class T>
class SingletonMonoBehaviorAutoCreate
    : public Lum::SingletonComponent<T, Lum::SingletonKind{true, false, false}> {
  public:
    using Lum::SingletonComponent<T, Lum::SingletonKind{true, false, false}>::CreateInstance;
    using Lum::SingletonComponent<T, Lum::SingletonKind{true, false, false}>::ReleaseInstance;
};

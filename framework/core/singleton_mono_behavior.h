#pragma once
// SingletonMonoBehavior<T>: a scene singleton; never creates itself, does not survive scene changes. The
// first component to wake becomes the instance; later ones are destroyed. instance_count counts the
// components that woke and are not yet destroyed; at 0 the instance is cleared.
//
//   class BuildingMgr : public SingletonMonoBehavior<BuildingMgr> { void Init() override; };
//   if (auto* mgr = BuildingMgr::Instance()) mgr->Refresh();
#include "framework/core/singleton_component.h"

template <class T>
class SingletonMonoBehavior : public Lum::SingletonComponent<T, Lum::SingletonKind{false, false, true}> {};

#pragma once
// Lum::DownloadManager: the download manager the start-up object carries; it has no operations yet.
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

namespace Lum {

class DownloadManager : public SingletonMonoBehaviorAutoCreateNoDestroy<DownloadManager> {};

}  // namespace Lum

#include "framework/assets/assets_testing.h"

#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets.h"
#include "framework/assets/async_load_task_group.h"
#include "framework/assets/bundles.h"
#include "framework/assets/i_enumerator_tool.h"
#include "framework/assets/release_asset_on_destroy.h"
#include "framework/assets/res_load_recorder.h"
#include "framework/assets/scenes_ref.h"
#include "framework/core/core_testing.h"

namespace Lum {

void AssetsTesting::ResetAll() {
    Assets::s_instance = nullptr;
    Assets::s_manifest.Init();
    Assets::s_ignoreList.clear();
    Assets::s_assets.clear();
    Assets::s_dirty = true;
    Bundles::s_activeVariants.clear();
    Bundles::s_dataPath.clear();
    Bundles::s_manifest = nullptr;
    Bundles::s_bundles.clear();
    Bundles::s_overrides.clear();
    Bundles::s_dirty = true;
    AssetBundleManager::m_s_buildInfos.clear();
    AssetBundleManager::m_s_res_path_cache.clear();
    AssetBundleManager::m_s_instance = nullptr;
    BaseAsssetBundleManager::s_loadedAssets.clear();
    BaseAsssetBundleManager::s_loadedTexture.clear();
    ScenesRef::m_s_instance = nullptr;
    CoreTesting::ResetSingletonComponent<ReleaseAssetOnDestroy>();
    ResLoadRecorder::s_record = false;
    ResLoadRecorder::s_lines.clear();
    IEnumeratorTool::actionTaskQueue.clear();
    IEnumeratorTool::actionTaskQueueImmediately.clear();
    IEnumeratorTool::iEnumeratorDictionary.clear();
    IEnumeratorTool::coroutineDictionary.clear();
    IEnumeratorTool::IEnumeratorQueue.clear();
    IEnumeratorTool::counter = 0;
    IEnumeratorTool::stopIEIdQueue.clear();
    IEnumeratorTool::isStopAllCroutine = false;
    AsyncLoadTaskGroup::s_lockMap.clear();
}

}  // namespace Lum

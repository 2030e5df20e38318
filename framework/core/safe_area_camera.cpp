/*
 * Looks up the camera once in Start and reuses that reference in OnDestroy, so both calls name the
 * same camera.
 */
#include "framework/core/safe_area_camera.h"

#include "framework/core/safe_area_mgr.h"

void SafeAreaCamera::Start() {
    m_camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    if (m_camera && SafeAreaMgr::Instance()) SafeAreaMgr::Instance()->Register(m_camera.Get());
}

void SafeAreaCamera::OnDestroy() {
    if (m_camera && SafeAreaMgr::Instance()) SafeAreaMgr::Instance()->Unregister(m_camera.Get());
}

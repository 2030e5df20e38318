/*
 * Update shows the current sprite, then adds the frame time and steps on once 1 / fps has passed.
 * The frame length is 0 by default, so SetUp has to run before Play for the sequence to move past
 * its first sprite.
 */
#include "framework/app/widgets/orv_frame_img.h"

#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/time.h"

void OrvFrameImg::Start() {
    img = GetComponent<engine::Image>();
    if (playOnAwake) {
        SetUp();
        Play();
    }
}

void OrvFrameImg::ShowIndex(int index) {
    engine::Image* image = img.Get();
    if (image == nullptr || index < 0 || index >= static_cast<int>(sprites.size())) return;
    image->SetSprite(sprites[static_cast<std::size_t>(index)].Get());
}

void OrvFrameImg::Update() {
    if (!m_isPlaying) return;
    ShowIndex(m_curIndex);
    const int length = std::min(m_frameLength, static_cast<int>(sprites.size()));
    if (m_curIndex >= length) return;
    m_curTime += engine::Time().deltaTime();
    // "Reaches": float sums of frame times fall a hair short of 1 / fps.
    if (fps <= 0 || m_curTime + 1e-6f < 1.0f / fps) return;
    // The excess is dropped and one Update moves at most one sprite: at 15 fps, frames of 0.05 s
    // step every 0.1 s.
    m_curTime = 0;
    if (++m_curIndex >= length) {
        m_curIndex = 0;
        if (playOnce) {
            m_isPlaying = false;
            ShowIndex(0);
        }
    }
}

void OrvFrameImg::Stop() {
    m_isPlaying = false;
    m_curIndex = 0;
    ShowIndex(0);
}

#pragma once
// OrvFrameImg: plays a sprite sequence on the image of its object at `fps`, looping, or once (stopping on
// the first sprite). Indexes are always checked against the sprites: with none nothing is shown, and a
// frame length above their count counts as the count.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/render_records.h"
#include "engine/ui/ui.h"

class OrvFrameImg : public engine::Component {
  public:
    float fps = 15;
    bool playOnAwake = false;
    std::vector<engine::Ref<engine::Sprite>> sprites;
    engine::Ref<engine::Image> img;
    bool playOnce = false;
    float m_curTime = 0;
    int m_frameLength = 0;
    bool m_isPlaying = false;
    int m_curIndex = 0;

    void Start() override;
    void Update() override;
    void SetUp() { m_frameLength = static_cast<int>(sprites.size()); }
    void Play() { m_isPlaying = true; }
    void Pause() { m_isPlaying = false; }
    void Stop();

  private:
    void ShowIndex(int index);
};

#pragma once
// Lum::ScreenshotManager: captures the screen rectangle under a UI element (`zone`, a direct child of the
// canvas object) into a new texture and hands it to a callback, with an optional shutter sound.
//
//   shots.Capture([](std::unique_ptr<engine::Texture2D> picture) {
//       if (picture) Share(*picture);                    // none: the capture failed (one console error)
//   });
//   shots.Capture({}, &camera);                          // renders `camera` into a temporary target first
//
// A capture runs as a routine and reads at the end of the frame it was asked in. What a capture holds in
// this build is what the headless renderer drew: the cameras' clears. With S the canvas's size delta, P the
// zone's local position, (w, h) its rect size and (W, H) the screen size, the rectangle is
// x = (P.x + (S.x - w) / 2) x W / S.x, y = (P.y + (S.y - h) / 2) x H / S.y, w x W / S.x by h x H / S.y, the
// size truncated to whole pixels. The screen capture is an RGB24 texture, the camera capture an ARGB32 one;
// both without mipmaps, applied. A zone that is none or whose parent has no canvas, a canvas of size 0, a
// rectangle under one pixel or outside the screen give one console error and a callback with none.
#include <functional>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/render/render_records.h"
#include "engine/ui/rect_transform.h"

namespace Lum {

class ScreenshotManager : public engine::Component {
  public:
    using Complete = std::function<void(std::unique_ptr<engine::Texture2D>)>;

    // Authored.
    engine::Ref<engine::RectTransform> zone;
    engine::Ref<engine::AudioClip> takeshotSound;
    // The callback owns the texture it gets.
    Complete onComplete;

    // A given `complete` replaces onComplete. With `cam`, the camera capture; else the screen's.
    void Capture(Complete complete = {}, engine::Camera* cam = nullptr);

  private:
    struct Area {
        float x = 0, y = 0;
        int width = 0, height = 0;
    };
    engine::Routine CaptureScreen();
    engine::Routine CaptureCamera(engine::Ref<engine::Camera> cam);
    // The zone's rectangle in screen pixels, or none after one console error.
    bool ZoneArea(Area& area) const;
    void Fail();
};

}  // namespace Lum

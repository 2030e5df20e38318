#pragma once
// engine::Graphics: the drawing calls the game makes outside the cameras. Headless, so only what the
// game reads back is built: a blit of a picture into a render target.
//
//   engine::RenderTexture* target = engine::RenderTexture::AcquireTemporary(64, 64, 32);
//   engine::Graphics::Blit(picture, *target);          // picture resampled to 64 x 64
//
// Contract:
// - Blit fills the whole destination from a Texture2D's pixels, resampled bilinearly between pixel
//   centres with clamped edges (so a corner pixel keeps its colour). A source that is no Texture2D, has
//   no pixels or is not readable gives transparent black. A destination without size is left alone.
namespace engine {

class Texture;
class RenderTexture;

class Graphics {
  public:
    static void Blit(const Texture& source, RenderTexture& dest);
};

}  // namespace engine

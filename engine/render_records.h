#pragma once
// Rendering records the UI and the cameras read: textures with their size, sprites (a texture and a pixel
// rect), render textures with a rendered mark, and materials. Records only: nothing is drawn.
//
//   engine::Texture2D atlas("atlas", 512, 512);
//   engine::Sprite icon("coin", &atlas, engine::Rect(0, 0, 64, 64));
//   image.SetSprite(&icon);
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "engine/rect.h"
#include "engine/ref.h"

namespace engine {

class Texture : public Object {
  public:
    Texture() = default;
    Texture(std::string name, int width, int height)
        : Object(std::move(name)), width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height) { width_ = width, height_ = height; }

  private:
    int width_ = 0;
    int height_ = 0;
};

class Texture2D : public Texture {
  public:
    using Texture::Texture;
};

class RenderTexture : public Texture {
  public:
    using Texture::Texture;
    // A camera rendering into it marks it.
    void MarkRendered() { ++renderCount_; }
    std::int64_t renderCount() const { return renderCount_; }
    bool rendered() const { return renderCount_ > 0; }

  private:
    std::int64_t renderCount_ = 0;
};

class Sprite : public Object {
  public:
    Sprite() = default;
    Sprite(std::string name, Texture2D* texture, const Rect& rect)
        : Object(std::move(name)), texture_(texture), rect_(rect) {}
    Texture2D* texture() const { return texture_.Get(); }
    // In pixels of the texture.
    const Rect& rect() const { return rect_; }

  private:
    Ref<Texture2D> texture_;
    Rect rect_;
};

class Material : public Object {
  public:
    Material() = default;
    explicit Material(std::string name) : Object(std::move(name)) {}
    // What a graphic without a material of its own uses; lives as long as the process.
    static Material& Default();
};

}  // namespace engine

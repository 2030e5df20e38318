#pragma once
// Rendering records the UI, the cameras and the game read: textures with their size and pixels, render
// textures with a rendered mark, sprites (a texture and a pixel rect), materials with their properties.
// Records only: nothing is drawn.
//
//   engine::Texture2D atlas("atlas", 512, 512);
//   engine::Sprite icon("coin", &atlas, engine::Rect(0, 0, 64, 64));
//   engine::Material glass("glass", "Standard");
//   glass.SetColor(engine::Color::red);                   // "_Color"
//   glass.SetFloat("_Glossiness", 0.5f);                  // only where declared
//
// Contracts:
// - Texture2D::GetPixel applies the wrap mode (Repeat: modulo the size; Clamp: the nearest edge). Reading a
//   texture that is not readable gives (0, 0, 0, 0) and a console error; SetPixels of the wrong length
//   changes nothing and logs a console error; Apply counts.
// - A Material's properties are those it declares plus "_Color" and "_MainTex"; setting an undeclared one
//   does nothing, reading it gives the zero value. Copying a material copies every field under a new
//   instance id (ids are never reused). renderQueue defaults to 2000.
// - A sprite's pivot is read in pixels from the rect's origin; its bounds are in units (pixels /
//   pixelsPerUnit), centred on the pivot.
// - Render targets: RenderTexture::AcquireTemporary(w, h, depth) lends a target of that size from a pool
//   of the current World (none, with a console error, below 1 x 1); ReleaseTemporary gives it back (a
//   target the pool did not lend, or one given back twice, is refused with a console error). A lent target
//   starts transparent black. RenderTexture::active() is the target that reads and draws go to, none
//   meaning the screen; SetActive(none) selects the screen. The pool and the active target reset with the
//   World; releasing the active target makes the screen active. At most four idle targets are kept (the
//   oldest idle ones are freed), so targets of ever-changing sizes do not pile up.
// - Render textures hold RGBA pixels, made on first write; before it every pixel reads transparent black.
// - Texture2D::ReadPixels(source, x, y) copies the source rectangle (whole pixels) of the active target, or
//   of the screen when none is active, to (x, y) of this texture and returns true. It copies nothing and
//   returns false, with one console error, when this texture is not readable, or when the source is not
//   wholly inside the target or the texture is too small for it.
// - What the headless renderer leaves in its targets: only clears. No geometry, sprites or UI are drawn. A
//   camera's render with clearFlags SolidColor or Skybox (no sky is drawn) fills its pixelRect of its
//   target (its targetTexture, else the screen) with its backgroundColor; Depth and Nothing leave the
//   target as it was. The screen (RenderTexture::screen()) has engine::Screen's size, starts opaque black
//   and keeps its pixels until a clear covers them; a change of the screen size starts it black again.
// - A clear is recorded, not painted: pixels are made only when something reads or writes them, so a frame
//   in which nothing reads does no pixel work. A clear hides the recorded clears it covers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/core/ref.h"
#include "engine/core/status.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/shader.h"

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

enum class TextureFormat { RGB24, ARGB32, RGBA32 };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public Texture {
  public:
    using Texture::Texture;
    Texture2D(std::string name, int width, int height, TextureFormat format, bool mipChain)
        : Texture(std::move(name), width, height), format(format), mipChain(mipChain) {}

    // {"name", "width", "height", "format", "mipChain", "readable", "wrapMode", "pixels"}: pixels as base64
    // RGBA32 bytes, width x height x 4 of them, rows from the bottom. A bad document changes nothing.
    Status Parse(std::string_view json);

    TextureFormat format = TextureFormat::RGBA32;
    bool mipChain = false;
    bool readable = true;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    Color GetPixel(int x, int y) const;
    std::vector<Color> GetPixels() const;
    // Exactly width x height colours, rows from the bottom.
    bool SetPixels(const std::vector<Color>& pixels);
    void SetPixel(int x, int y, const Color& color);
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }
    // From the active render target; see the contract above.
    bool ReadPixels(const Rect& source, int x, int y);

  private:
    friend class Graphics;
    bool CheckReadable(const char* what) const;
    void EnsurePixels();

    std::vector<Color> pixels_;  // made on first write: most textures are never read
    int applyCount_ = 0;
};

class RenderTexture : public Texture {
  public:
    using Texture::Texture;
    RenderTexture(std::string name, int width, int height, int depth)
        : Texture(std::move(name), width, height), depth(depth) {}
    int depth = 16;
    int antiAliasing = 1;
    // A camera rendering into it marks it.
    void MarkRendered() { ++renderCount_; }
    std::int64_t renderCount() const { return renderCount_; }
    bool rendered() const { return renderCount_ > 0; }

    // Transparent black outside the target; before the first write, the target's starting colour.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Pixels exist (something read or wrote them); recorded clears alone make none.
    bool hasPixels() const { return !pixels_.empty(); }
    // Drops the pixels and the recorded clears: every pixel reads the starting colour again.
    void DiscardPixels() {
        pixels_.clear();
        clears_.clear();
    }
    // A camera's clear of the pixels [x0, x1) x [y0, y1), clipped to the target; painted when next read.
    void RecordClear(int x0, int y0, int x1, int y1, const Color& color);
    std::size_t recordedClears() const { return clears_.size(); }

    // The screen's pixels: engine::Screen's size, opaque black until a clear covers them. Per World.
    static RenderTexture& screen();

    static RenderTexture* AcquireTemporary(int width, int height, int depth = 0);
    static void ReleaseTemporary(RenderTexture* target);
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

  private:
    friend class Graphics;
    struct Clear {
        int x0, y0, x1, y1;
        Color color;
    };
    // Makes the pixels when missing and paints the recorded clears.
    void EnsurePixels() const;

    std::int64_t renderCount_ = 0;
    Color start_{0, 0, 0, 0};
    mutable std::vector<Color> pixels_;  // width x height, rows from the bottom; made on first read or write
    mutable std::vector<Clear> clears_;  // recorded in order, none covered by a later one
};

class Sprite : public Object {
  public:
    Sprite() = default;
    Sprite(std::string name, Texture2D* texture, const Rect& rect)
        : Object(std::move(name)), texture_(texture), rect_(rect), pivot_(rect.width / 2, rect.height / 2) {}
    // A sprite over `rect` of the texture with the pivot given as a fraction of the rect.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, const Rect& rect,
                                          const Vector2& normalizedPivot, float pixelsPerUnit = 100);

    Texture2D* texture() const { return texture_.Get(); }
    // In pixels of the texture.
    const Rect& rect() const { return rect_; }
    // In pixels, from the rect's origin.
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Bounds bounds() const;

    void SetPivot(const Vector2& pixels) { pivot_ = pixels; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : pixelsPerUnit_; }

  private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
};

// Per-renderer property overrides (colours and floats by name).
class MaterialPropertyBlock {
  public:
    void SetColor(std::string_view name, const Color& c) { colors_[std::string(name)] = c; }
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const { return colors_.count(std::string(name)) > 0; }
    bool HasFloat(std::string_view name) const { return floats_.count(std::string(name)) > 0; }
    bool isEmpty() const { return colors_.empty() && floats_.empty(); }
    void Clear() { colors_.clear(), floats_.clear(); }

  private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

class Material : public Object {
  public:
    static constexpr int kDefaultRenderQueue = 2000;

    Material();
    explicit Material(std::string name, std::string shader = std::string(Shader::kStandard));
    // Every field, under a new instance id.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // What a graphic without a material of its own uses; lives as long as the process.
    static Material& Default();

    // {"name", "shader", "renderQueue", "enableInstancing", "color": [r, g, b, a], "mainTexture": "name",
    // "colors": {"_X": [r, g, b, a]}, "floats": {"_Y": 0.5}, "vectors": {"_Z": [x, y, z, w]}}. The maps
    // declare the properties. A bad document changes nothing.
    Status Parse(std::string_view json);

    std::string shader;
    Ref<Texture> mainTexture;
    int renderQueue = kDefaultRenderQueue;
    bool enableInstancing = false;
    // The texture's name in the document, for loaders that resolve it.
    std::string mainTextureName;

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

    bool HasProperty(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c);
    void SetFloat(std::string_view name, float v);
    void SetVector(std::string_view name, const Vector4& v);
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;

    // Declares a property with its initial value (loaders and tests).
    void DeclareColor(std::string_view name, const Color& c) { colors_[std::string(name)] = c; }
    void DeclareFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    void DeclareVector(std::string_view name, const Vector4& v) { vectors_[std::string(name)] = v; }

  private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

class TypeRegistry;
// The ".mat", ".tex" and ".sprite" asset kinds and the record classes.
void RegisterRenderRecordTypes(TypeRegistry& types);

}  // namespace engine

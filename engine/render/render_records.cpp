/*
 * Reads textures, materials and sprites from JSON documents and answers pixel and property queries
 * on them. Both Parse methods fill a temporary object and copy it over only after the last check,
 * so a refused document leaves the target as it was. Sprites are built by a separate loader, which
 * looks up the texture in the bundle that owns the document. RegisterRenderRecordTypes ties these
 * loaders to their file extensions and has to run before assets of those kinds can be loaded
 * through them.
 */
#include "engine/render/render_records.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/bundles/asset_kinds.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/console.h"
#include "engine/platform/immortal.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Each character adds 6 bits to the buffer, and a byte is taken from the top once 8 or more are
// waiting. "TQ==" gives 19 and 16, so 12 bits holding 1232; shifted right by 4 that is 77, the
// letter M, and the 4 bits left over are dropped. Line breaks and spaces are refused like other
// characters outside the alphabet.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != '='; ++i) {
        const int v = value(text[i]);
        if (v < 0) return std::nullopt;
        // Bits already written out drift upwards and fall off the unsigned buffer; at most 12 are
        // still needed at this point, so the overflow does no harm.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    // After the first '=' nothing but more '=' may follow, so data behind the padding is refused.
    for (; i < text.size(); ++i)
        if (text[i] != '=') return std::nullopt;
    return out;
}

std::optional<Color> ColorOf(const Json& j) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return std::nullopt;
    for (const auto& v : j)
        if (!v.is_number()) return std::nullopt;
    return Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                 j.size() == 4 ? j[3].get<float>() : 1.0f);
}

// Takes two to four numbers and fills the rest with 0, so [3, 4] becomes (3, 4, 0, 0). A caller
// that needs an exact count must check the array's size itself.
std::optional<Vector4> VectorOf(const Json& j) {
    if (!j.is_array() || j.size() < 2 || j.size() > 4) return std::nullopt;
    float v[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return std::nullopt;
        v[i] = j[i].get<float>();
    }
    return Vector4(v[0], v[1], v[2], v[3]);
}

// Returns a pointer into doc, valid while doc lives and is unchanged. A key whose value is JSON
// null still counts as found, so it goes on to the caller's type check instead of passing as
// absent.
const Json* Find(const Json& doc, const char* key) {
    auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
}

// The view borrows the source's bytes and must not outlive them.
std::string_view TextOf(const AssetSource& source) {
    return {reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size()};
}

template <typename T>
AssetLoader JsonLoader() {
    return [](const AssetSource& source) -> LoadedAsset {
        auto asset = std::make_unique<T>();
        // Named before parsing because Parse starts from the current name: a document without
        // "name" keeps the source's, one with it overrides.
        asset->SetName(std::string(source.name));
        if (Status s = asset->Parse(TextOf(source)); !s) return LoadedAsset::Failure(s.message());
        return LoadedAsset::Owned(std::move(asset));
    };
}

// Maps a coordinate into 0..size-1; size must be above 0, as the remainder by 0 is undefined. For
// size 4, Clamp turns -1 into 0 and 5 into 3, while the other mode turns them into 3 and 1.
int Wrap(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
    const int m = v % size;
    // The remainder of a negative number is zero or negative in C++, so -1 % 4 is -1 and needs
    // size added to land on 3.
    return m < 0 ? m + size : m;
}

}  // namespace

// --- Texture2D ---

Status Texture2D::Parse(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // reports as an error.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Status::Error("/: not a JSON object");
    Texture2D parsed(name(), 0, 0);
    int w = 0, h = 0;
    for (auto [key, out] : {std::pair{"width", &w}, std::pair{"height", &h}}) {
        const Json* v = Find(doc, key);
        // The upper limit also keeps the int product w * h * 4 in the message below from
        // overflowing: 16384 * 16384 * 4 is 1,073,741,824.
        if (v == nullptr || !v->is_number_integer() || v->get<int>() < 0 || v->get<int>() > 16384)
            return Status::Error(fmt::format("/{}: expected a whole number of pixels from 0 to 16384", key));
        *out = v->get<int>();
    }
    parsed.SetSize(w, h);
    if (const Json* v = Find(doc, "name")) {
        if (!v->is_string()) return Status::Error("/name: expected text");
        parsed.SetName(v->get<std::string>());
    }
    if (const Json* v = Find(doc, "format")) {
        // A value of another JSON type matches none of the names, so it gets the same error as an
        // unknown format.
        const std::string f = v->is_string() ? v->get<std::string>() : "";
        if (f == "RGB24") {
            parsed.format = TextureFormat::RGB24;
        } else if (f == "ARGB32") {
            parsed.format = TextureFormat::ARGB32;
        } else if (f == "RGBA32") {
            parsed.format = TextureFormat::RGBA32;
        } else {
            return Status::Error("/format: expected \"RGB24\", \"ARGB32\" or \"RGBA32\"");
        }
    }
    if (const Json* v = Find(doc, "wrapMode")) {
        const std::string m = v->is_string() ? v->get<std::string>() : "";
        if (m != "Repeat" && m != "Clamp")
            return Status::Error("/wrapMode: expected \"Repeat\" or \"Clamp\"");
        parsed.wrapMode = m == "Clamp" ? TextureWrapMode::Clamp : TextureWrapMode::Repeat;
    }
    for (auto [key, out] :
         {std::pair{"mipChain", &parsed.mipChain}, std::pair{"readable", &parsed.readable}}) {
        if (const Json* v = Find(doc, key)) {
            if (!v->is_boolean()) return Status::Error(fmt::format("/{}: expected true or false", key));
            *out = v->get<bool>();
        }
    }
    if (const Json* v = Find(doc, "pixels")) {
        if (!v->is_string()) return Status::Error("/pixels: expected base64 text");
        auto bytes = DecodeBase64(v->get<std::string>());
        if (!bytes) return Status::Error("/pixels: not base64");
        // Pixels take four bytes each, in the order red, green, blue, alpha, whatever "format"
        // says; a 2 x 2 texture needs 16 bytes. The exact match is what lets the loop below read
        // p[0] to p[3] without further checks.
        if (bytes->size() != static_cast<std::size_t>(w) * h * 4)
            return Status::Error(fmt::format("/pixels: {} bytes for {} x {} RGBA32 pixels, expected {}",
                                             bytes->size(), w, h, w * h * 4));
        parsed.pixels_.resize(static_cast<std::size_t>(w) * h);
        for (std::size_t i = 0; i < parsed.pixels_.size(); ++i) {
            const std::uint8_t* p = bytes->data() + i * 4;
            parsed.pixels_[i] = Color32(p[0], p[1], p[2], p[3]).ToColor();
        }
    }
    // From here on nothing can be refused. An error return added below this point would leave the
    // texture half replaced.
    SetName(parsed.name());
    SetSize(w, h);
    format = parsed.format;
    mipChain = parsed.mipChain;
    readable = parsed.readable;
    wrapMode = parsed.wrapMode;
    pixels_ = std::move(parsed.pixels_);
    return Status::Ok();
}

// Gate for the pixel methods: on a texture that is not readable it logs one error naming the
// calling method, and the caller then returns its fallback without touching pixels_.
bool Texture2D::CheckReadable(const char* what) const {
    if (readable) return true;
    Console().Error(fmt::format("Texture '{}' is not readable: {} needs Read/Write enabled", name(), what));
    return false;
}

// Makes pixels_ hold one entry per pixel. On a size mismatch the old contents are dropped, not
// rescaled, and every pixel becomes transparent black.
void Texture2D::EnsurePixels() {
    // A negative size is raised to 0 first, since converting it to size_t would give a huge count.
    const std::size_t count = static_cast<std::size_t>(std::max(0, width())) * std::max(0, height());
    if (pixels_.size() != count) pixels_.assign(count, Color(0, 0, 0, 0));
}

// Coordinates outside the texture follow wrapMode. On a 4 x 2 texture (5, -1) reads (1, 1) under
// Repeat, index 1 * 4 + 1 = 5, and (3, 0) under Clamp, index 3.
Color Texture2D::GetPixel(int x, int y) const {
    if (!CheckReadable("GetPixel") || width() <= 0 || height() <= 0) return Color(0, 0, 0, 0);
    const int px = Wrap(x, width(), wrapMode);
    const int py = Wrap(y, height(), wrapMode);
    const std::size_t index = static_cast<std::size_t>(py) * width() + px;
    // pixels_ may be shorter than the size calls for, because it is only brought to full length on
    // a write; a missing pixel reads as transparent black.
    return index < pixels_.size() ? pixels_[index] : Color(0, 0, 0, 0);
}

// Returns a copy with one colour per pixel, row after row, padded with transparent black where
// pixels_ is shorter. An unreadable texture gives an empty list.
std::vector<Color> Texture2D::GetPixels() const {
    if (!CheckReadable("GetPixels")) return {};
    std::vector<Color> out = pixels_;
    out.resize(static_cast<std::size_t>(std::max(0, width())) * std::max(0, height()), Color(0, 0, 0, 0));
    return out;
}

// Replaces the whole list or nothing: a count other than width times height is logged and refused.
bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (!CheckReadable("SetPixels")) return false;
    const std::size_t count = static_cast<std::size_t>(std::max(0, width())) * std::max(0, height());
    if (pixels.size() != count) {
        Console().Error(fmt::format("Texture2D.SetPixels on '{}': {} colours for {} pixels", name(),
                                    pixels.size(), count));
        return false;
    }
    pixels_ = pixels;
    return true;
}

// Unlike GetPixel this does not wrap: a coordinate outside the texture is ignored without a
// message.
void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!CheckReadable("SetPixel") || x < 0 || y < 0 || x >= width() || y >= height()) return;
    // Must come before the write, as pixels_ may still be empty or of another size and the index
    // would then lie outside it.
    EnsurePixels();
    pixels_[static_cast<std::size_t>(y) * width() + x] = color;
}

// --- Sprite ---

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& normalizedPivot,
                                       float pixelsPerUnit) {
    auto sprite =
        std::make_unique<Sprite>(texture != nullptr ? texture->name() : std::string(), texture, rect);
    // The pivot arrives as a fraction of the rect and is stored in pixels: (0.5, 0) on a 64 x 32
    // rect becomes (32, 0).
    sprite->pivot_ = Vector2(normalizedPivot.x * rect.width, normalizedPivot.y * rect.height);
    sprite->SetPixelsPerUnit(pixelsPerUnit);
    return sprite;
}

// The box is relative to the pivot, in units. A 64 x 32 rect with its pivot at (32, 0) and 100
// pixels per unit has size (0.64, 0.32, 0) and centre (0, 0.16, 0). The rect's own position in the
// texture plays no part.
Bounds Sprite::bounds() const {
    const Vector3 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0);
    const Vector3 center((rect_.width / 2 - pivot_.x) / pixelsPerUnit_,
                         (rect_.height / 2 - pivot_.y) / pixelsPerUnit_, 0);
    return Bounds(center, size);
}

// --- MaterialPropertyBlock ---

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : Color(0, 0, 0, 0);
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

// --- Material ---

Material::Material() : Material(std::string(), std::string(Shader::kStandard)) {}

Material::Material(std::string name, std::string shaderName)
    : Object(std::move(name)), shader(std::move(shaderName)) {
    // The setters change existing names only, so "_Color" has to be present from the start for
    // SetColor to work on a new material.
    colors_["_Color"] = Color::white;
}

// Passes only the name to Object and lists the other fields by hand; a field added to the class
// must be added here too, or copies get its default value.
Material::Material(const Material& other)
    : Object(other.name()),
      shader(other.shader),
      mainTexture(other.mainTexture),
      renderQueue(other.renderQueue),
      enableInstancing(other.enableInstancing),
      mainTextureName(other.mainTextureName),
      colors_(other.colors_),
      floats_(other.floats_),
      vectors_(other.vectors_) {}

// One instance, created at the first call and shared by all callers, so a change made through this
// reference shows everywhere it is used.
Material& Material::Default() {
    static Immortal<Material> material("Default UI Material");
    return material.get();
}

bool Material::HasProperty(std::string_view name) const {
    // The main texture lives in its own field and not in the maps, so its property name is
    // answered directly, even when no texture is set.
    return name == "_MainTex" || colors_.count(name) > 0 || floats_.count(name) > 0 ||
           vectors_.count(name) > 0;
}

// Writes only to a property the material already has and silently ignores other names; SetFloat
// and SetVector do the same. The constructor and Parse are what add names to the maps.
void Material::SetColor(std::string_view name, const Color& c) {
    if (auto it = colors_.find(name); it != colors_.end()) it->second = c;
}
void Material::SetFloat(std::string_view name, float v) {
    if (auto it = floats_.find(name); it != floats_.end()) it->second = v;
}
void Material::SetVector(std::string_view name, const Vector4& v) {
    if (auto it = vectors_.find(name); it != vectors_.end()) it->second = v;
}
Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : Color(0, 0, 0, 0);
}
float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}
Vector4 Material::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it != vectors_.end() ? it->second : Vector4();
}

Status Material::Parse(std::string_view text) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Status::Error("/: not a JSON object");
    // Starts from a fresh material and not from the current values, so a key left out of the
    // document resets to its default; only the name carries over.
    Material parsed(name(), std::string(Shader::kStandard));
    // Checked up front because get<std::string>() on a value of another type would throw.
    for (const char* key : {"name", "shader", "mainTexture"}) {
        if (const Json* v = Find(doc, key); v != nullptr && !v->is_string())
            return Status::Error(fmt::format("/{}: expected text", key));
    }
    if (const Json* v = Find(doc, "name")) parsed.SetName(v->get<std::string>());
    if (const Json* v = Find(doc, "shader")) parsed.shader = v->get<std::string>();
    if (const Json* v = Find(doc, "mainTexture")) parsed.mainTextureName = v->get<std::string>();
    if (const Json* v = Find(doc, "renderQueue")) {
        if (!v->is_number_integer()) return Status::Error("/renderQueue: expected a whole number");
        parsed.renderQueue = v->get<int>();
    }
    if (const Json* v = Find(doc, "enableInstancing")) {
        if (!v->is_boolean()) return Status::Error("/enableInstancing: expected true or false");
        parsed.enableInstancing = v->get<bool>();
    }
    if (const Json* v = Find(doc, "color")) {
        auto c = ColorOf(*v);
        if (!c) return Status::Error("/color: expected [r, g, b] or [r, g, b, a]");
        // Runs before "colors" is read, so a "_Color" entry there wins over this shorthand.
        parsed.colors_["_Color"] = *c;
    }
    // Walks one optional object and hands each property to take, which stores it in parsed or
    // returns false. The first bad value ends the walk with a message such as "/floats/x: bad
    // value"; an absent key is fine.
    auto readMap = [&](const char* key, auto&& take) -> Status {
        const Json* m = Find(doc, key);
        if (m == nullptr) return Status::Ok();
        if (!m->is_object()) return Status::Error(fmt::format("/{}: expected an object of properties", key));
        for (const auto& [prop, value] : m->items())
            if (!take(prop, value)) return Status::Error(fmt::format("/{}/{}: bad value", key, prop));
        return Status::Ok();
    };
    if (Status s = readMap("colors",
                           [&](const std::string& p, const Json& v) {
                               auto c = ColorOf(v);
                               if (c) parsed.colors_[p] = *c;
                               return c.has_value();
                           });
        !s)
        return s;
    if (Status s = readMap("floats",
                           [&](const std::string& p, const Json& v) {
                               if (!v.is_number()) return false;
                               parsed.floats_[p] = v.get<float>();
                               return true;
                           });
        !s)
        return s;
    if (Status s = readMap("vectors",
                           [&](const std::string& p, const Json& v) {
                               auto c = VectorOf(v);
                               if (c) parsed.vectors_[p] = *c;
                               return c.has_value();
                           });
        !s)
        return s;
    // All checks are done, so the result can be moved in. Only mainTextureName comes from the
    // document; mainTexture is not assigned here.
    SetName(parsed.name());
    shader = std::move(parsed.shader);
    mainTextureName = std::move(parsed.mainTextureName);
    renderQueue = parsed.renderQueue;
    enableInstancing = parsed.enableInstancing;
    colors_ = std::move(parsed.colors_);
    floats_ = std::move(parsed.floats_);
    vectors_ = std::move(parsed.vectors_);
    return Status::Ok();
}

// --- Registration ---

namespace {

// Builds a sprite from its document and, where the owning bundle is open, the texture named in it.
// Without the optional keys the pivot is the centre and the scale 100 pixels per unit.
class SpriteDocument {
  public:
    // {"name", "texture", "rect": [x, y, w, h], "pivot": [px, py] (a fraction of the rect), "pixelsPerUnit"}
    static LoadedAsset Load(const AssetSource& source) {
        const Json doc = Json::parse(TextOf(source), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return LoadedAsset::Failure("/: not a JSON object");
        Rect rect;
        if (const Json* v = Find(doc, "rect")) {
            auto r = VectorOf(*v);
            // VectorOf also accepts two or three numbers and fills up with 0, so the size check is
            // what refuses a rect without a height.
            if (!r || v->size() != 4) return LoadedAsset::Failure("/rect: expected [x, y, width, height]");
            rect = Rect(r->x, r->y, r->z, r->w);
        }
        Vector2 pivot(0.5f, 0.5f);
        if (const Json* v = Find(doc, "pivot")) {
            auto p = VectorOf(*v);
            if (!p || v->size() != 2) return LoadedAsset::Failure("/pivot: expected [x, y]");
            pivot = Vector2(p->x, p->y);
        }
        float ppu = 100;
        if (const Json* v = Find(doc, "pixelsPerUnit")) {
            // Zero has to be refused because Sprite::bounds divides by this value.
            if (!v->is_number() || !(v->get<float>() > 0))
                return LoadedAsset::Failure("/pixelsPerUnit: expected a number above 0");
            ppu = v->get<float>();
        }
        std::string spriteName(source.name);
        if (const Json* v = Find(doc, "name")) {
            if (!v->is_string()) return LoadedAsset::Failure("/name: expected text");
            spriteName = v->get<std::string>();
        }
        // "texture": a texture entry of the sprite's own bundle, which carries the pixels.
        Texture2D* texture = nullptr;
        if (const Json* v = Find(doc, "texture")) {
            if (!v->is_string()) return LoadedAsset::Failure("/texture: expected text");
            // Outside an open bundle (a packer's check) the sprite goes without its pixels.
            for (const Ref<BundleFile>& bundle : BundleFile::Loaded()) {
                // Only the bundle that owns the sprite counts; a texture of the same name in
                // another bundle is not used. If the owner is open but lacks the texture, loading
                // fails; if it is not open, texture stays null.
                if (!bundle || bundle->name() != source.owner) continue;
                texture = bundle->Load<Texture2D>(v->get<std::string>()).Get();
                if (texture == nullptr)
                    return LoadedAsset::Failure("/texture: no texture '" + v->get<std::string>() + "' beside the sprite");
            }
        }
        auto sprite = Sprite::Create(texture, rect, pivot, ppu);
        // Create names the sprite after its texture, so the document's or source's name has to be
        // set afterwards.
        sprite->SetName(std::move(spriteName));
        return LoadedAsset::Owned(std::move(sprite));
    }
};

}  // namespace

// Materials and textures share the JsonLoader path of naming, then Parse; sprites have their own
// loader because they need the owning bundle as well as the text.
void RegisterRenderRecordTypes(TypeRegistry& types) {
    types.Class<Texture>("engine.Texture");
    types.Class<Texture2D>("engine.Texture2D").Base<Texture>();
    types.Class<RenderTexture>("engine.RenderTexture").Base<Texture>();
    types.Class<Sprite>("engine.Sprite");
    types.Class<Material>("engine.Material");
    AssetKinds::Register(".mat", JsonLoader<Material>());
    AssetKinds::Register(".tex", JsonLoader<Texture2D>());
    AssetKinds::Register(".sprite", SpriteDocument::Load);
}

}  // namespace engine

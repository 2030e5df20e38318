// Render-target pool, the active target, render-texture pixels, blits and reads back into textures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/core/world_state.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/render/render_records.h"

namespace engine {
namespace {

// One instance exists per World, reached through State(). The pool owns both lent and idle
// targets, while `active` is only a Ref and keeps nothing alive. `screen` stays null until
// RenderTexture::screen() is first called.
struct TargetState {
    struct Lent {
        std::unique_ptr<RenderTexture> target;
        bool inUse = false;
    };
    std::vector<Lent> pool;
    Ref<RenderTexture> active;
    std::unique_ptr<RenderTexture> screen;
};

// The old World is gone with every Ref into it: its targets are simply freed.
TargetState& State() {
    static PerWorld<TargetState> state;
    return state.Get();
}

// Applied on release only, and the target being released is exempt from being freed by that call.
constexpr std::size_t kIdleTargets = 4;
// Past this many recorded clears (partial viewports that never cover each other) they are painted, so
// the record stays small when nothing reads.
constexpr std::size_t kMaxRecordedClears = 64;

// Linear blend: t = 0 gives a, t = 1 gives b. t is not clamped, so callers must pass a fraction;
// Blit's come from v - floor(v) and stay within 0 to 1.
Color Mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace

// --- RenderTexture pixels ---

void RenderTexture::EnsurePixels() const {
    // Negative sizes are raised to 0 before multiplying, since two negative sides would otherwise
    // give a positive count.
    const std::size_t count = static_cast<std::size_t>(std::max(0, width())) * std::max(0, height());
    // A buffer with another pixel count is refilled with the starting colour, which drops what it
    // held.
    if (pixels_.size() != count) pixels_.assign(count, start_);
    // Painted in recorded order, so the later clear wins where two overlap. The fill has no bounds
    // check of its own: it relies on RecordClear's clipping and on the size being unchanged since
    // then, which is why screen() discards the records when it resizes.
    for (const Clear& c : clears_)
        for (int y = c.y0; y < c.y1; ++y)
            std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width() + c.x0, c.x1 - c.x0, c.color);
    // Each clear is painted once. Left in the list, it would cover pixels written afterwards by
    // SetPixel.
    clears_.clear();
}

Color RenderTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return Color(0, 0, 0, 0);
    // An untouched target answers without allocating its buffer.
    if (pixels_.empty() && clears_.empty()) return start_;
    EnsurePixels();
    return pixels_[static_cast<std::size_t>(y) * width() + x];
}

void RenderTexture::RecordClear(int x0, int y0, int x1, int y1, const Color& color) {
    // On an 8 x 8 target, a clear from (-5, 0) to (10, 4) is recorded as (0, 0) to (8, 4).
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width()), y1 = std::min(y1, height());
    if (x0 >= x1 || y0 >= y1) return;
    // Runs after clipping, so both sides of the comparison lie within the target. Clears that only
    // partly overlap the new one stay and are painted before it; repeated full-target clears keep
    // the list at one entry.
    std::erase_if(clears_, [&](const Clear& c) { return c.x0 >= x0 && c.y0 >= y0 && c.x1 <= x1 && c.y1 <= y1; });
    clears_.push_back({x0, y0, x1, y1, color});
    if (clears_.size() > kMaxRecordedClears) EnsurePixels();
}

RenderTexture& RenderTexture::screen() {
    TargetState& state = State();
    if (!state.screen) {
        // Created at 0 x 0, so the size check below also gives a new screen its real size.
        state.screen = std::make_unique<RenderTexture>("Screen", 0, 0, 24);
        state.screen->start_ = Color(0, 0, 0, 1);
        if (World* world = World::CurrentOrNull()) world->RegisterOwned(*state.screen);
    }
    RenderTexture& surface = *state.screen;
    // Checked on each call, so a resize takes effect when the screen is next asked for.
    if (surface.width() != Screen::width() || surface.height() != Screen::height()) {
        surface.SetSize(Screen::width(), Screen::height());
        surface.DiscardPixels();
    }
    return surface;
}

// Writes outside the target are ignored. EnsurePixels comes first so that pending clears end up
// beneath the new pixel and not over it.
void RenderTexture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    EnsurePixels();
    pixels_[static_cast<std::size_t>(y) * width() + x] = color;
}

// --- Temporary targets and the active one ---

RenderTexture* RenderTexture::AcquireTemporary(int width, int height, int depth) {
    if (width < 1 || height < 1) {
        Console().Error(fmt::format("RenderTexture.AcquireTemporary: no target of {} x {}", width, height));
        return nullptr;
    }
    TargetState& state = State();
    for (TargetState::Lent& lent : state.pool) {
        RenderTexture& t = *lent.target;
        // Size and depth must all match exactly; a larger idle target is not used for a smaller
        // request.
        if (!lent.inUse && t.width() == width && t.height() == height && t.depth == depth) {
            lent.inUse = true;
            // Removes the previous borrower's pixels and clears, so the new one reads transparent
            // black.
            t.DiscardPixels();
            return &t;
        }
    }
    auto target = std::make_unique<RenderTexture>(fmt::format("TempBuffer {} {}x{}", state.pool.size(), width,
                                                              height),
                                                  width, height, depth);
    if (World* world = World::CurrentOrNull()) world->RegisterOwned(*target);
    // The pool moves only the owning pointers when it grows, so addresses handed out earlier stay
    // valid.
    state.pool.push_back({std::move(target), true});
    return state.pool.back().target.get();
}

// Null is ignored silently. Any other pointer must refer to a live texture, because the error
// messages read its name.
void RenderTexture::ReleaseTemporary(RenderTexture* target) {
    if (target == nullptr) return;
    TargetState& state = State();
    for (TargetState::Lent& lent : state.pool) {
        if (lent.target.get() != target) continue;
        if (!lent.inUse) {
            Console().Error("RenderTexture.ReleaseTemporary: '" + target->name() + "' was already released");
            return;
        }
        lent.inUse = false;
        if (state.active.Get() == target) state.active = Ref<RenderTexture>();
        // Keep a few idle targets for reuse; sizes that keep changing (a fade) must not pile up.
        std::size_t idle = 0;
        // The count includes the target just released: with four already idle it is five, and one
        // older idle target is freed.
        for (const TargetState::Lent& l : state.pool) idle += l.inUse ? 0 : 1;
        for (auto it = state.pool.begin(); idle > kIdleTargets && it != state.pool.end();) {
            // The pool is in creation order, so the earliest created idle targets go first.
            // Skipping the one just released means this call never frees the target it was given.
            if (it->inUse || it->target.get() == target) {
                ++it;
                continue;
            }
            if (World* world = World::CurrentOrNull()) world->ReleaseOwned(*it->target);
            // Erasing shifts later entries down, so `lent` must not be used from here on; the
            // function returns right after the loop.
            it = state.pool.erase(it);
            --idle;
        }
        return;
    }
    Console().Error("RenderTexture.ReleaseTemporary: '" + target->name() + "' is not a temporary target");
}

RenderTexture* RenderTexture::active() {
    return State().active.Get();
}

void RenderTexture::SetActive(RenderTexture* target) {
    State().active = target != nullptr ? Ref<RenderTexture>(*target) : Ref<RenderTexture>();
}

// --- Blit ---

void Graphics::Blit(const Texture& source, RenderTexture& dest) {
    const int dw = dest.width();
    const int dh = dest.height();
    if (dw <= 0 || dh <= 0) return;
    // Dropping the records first leaves EnsurePixels with nothing to paint, only a buffer to size.
    dest.clears_.clear();  // every pixel is written below
    dest.EnsurePixels();
    const auto* picture = dynamic_cast<const Texture2D*>(&source);
    const int sw = picture != nullptr ? picture->width() : 0;
    const int sh = picture != nullptr ? picture->height() : 0;
    // A texture never written has no pixels and counts as unusable, as does any source that is not
    // a Texture2D; the destination then becomes transparent black.
    const bool usable = picture != nullptr && picture->readable && sw > 0 && sh > 0 &&
                        picture->pixels_.size() == static_cast<std::size_t>(sw) * sh;
    if (!usable) {
        std::fill(dest.pixels_.begin(), dest.pixels_.end(), Color(0, 0, 0, 0));
        return;
    }
    const std::vector<Color>& src = picture->pixels_;
    // Clamps to the edge whatever the source's wrapMode, so samples at the rim repeat the border
    // pixels.
    auto at = [&](int x, int y) -> const Color& {
        return src[static_cast<std::size_t>(std::clamp(y, 0, sh - 1)) * sw + std::clamp(x, 0, sw - 1)];
    };
    // Pixel centres map onto pixel centres: u = (i + 0.5) * sw / dw - 0.5.
    const float sx = static_cast<float>(sw) / static_cast<float>(dw);
    const float sy = static_cast<float>(sh) / static_cast<float>(dh);
    for (int j = 0; j < dh; ++j) {
        // Scaling 2 rows to 4 gives sy = 0.5: row 0 has v = -0.25, so y0 = -1 and ty = 0.75, and
        // both clamped samples are source row 0. Row 1 has v = 0.25 and mixes a quarter of row 1
        // into row 0. Floor is needed because truncating -0.25 to 0 would make ty negative.
        const float v = (static_cast<float>(j) + 0.5f) * sy - 0.5f;
        const float vf = std::floor(v);
        const int y0 = static_cast<int>(vf);
        const float ty = v - vf;
        for (int i = 0; i < dw; ++i) {
            const float u = (static_cast<float>(i) + 0.5f) * sx - 0.5f;
            const float uf = std::floor(u);
            const int x0 = static_cast<int>(uf);
            const float tx = u - uf;
            const Color bottom = Mix(at(x0, y0), at(x0 + 1, y0), tx);
            const Color top = Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
            dest.pixels_[static_cast<std::size_t>(j) * dw + i] = Mix(bottom, top, ty);
        }
    }
}

// --- Texture2D::ReadPixels ---

bool Texture2D::ReadPixels(const Rect& source, int x, int y) {
    RenderTexture* target = RenderTexture::active();
    if (target == nullptr) target = &RenderTexture::screen();
    if (!CheckReadable("ReadPixels")) return false;
    const int sx = static_cast<int>(std::lround(source.x));
    const int sy = static_cast<int>(std::lround(source.y));
    const int w = static_cast<int>(std::lround(source.width));
    const int h = static_cast<int>(std::lround(source.height));
    // Negative sizes are refused, but a zero width or height passes and copies nothing, returning
    // true.
    if (sx < 0 || sy < 0 || w < 0 || h < 0 || sx + w > target->width() || sy + h > target->height()) {
        Console().Error(fmt::format("Texture2D.ReadPixels on '{}': {} is not inside the {} x {} target", name(),
                                    source.ToString(), target->width(), target->height()));
        return false;
    }
    if (x < 0 || y < 0 || x + w > width() || y + h > height()) {
        Console().Error(fmt::format("Texture2D.ReadPixels on '{}': {} x {} pixels do not fit at ({}, {}) of {} x {}",
                                    name(), w, h, x, y, width(), height()));
        return false;
    }
    EnsurePixels();
    // The check above keeps each read inside the target, and the first GetPixel paints any pending
    // clears.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            pixels_[static_cast<std::size_t>(y + j) * width() + (x + i)] = target->GetPixel(sx + i, sy + j);
    return true;
}

}  // namespace engine

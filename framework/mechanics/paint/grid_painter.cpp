/*
 * Turns the motion of a transform into stamps on a paintable. PaintBegin must come first, since
 * PaintUpdate and PaintEnd return unless it has set IsPainting. They share _position, which holds
 * the place of the latest stamp and not of the brush, and Stamp paints there.
 */
#include "framework/mechanics/paint/grid_painter.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/transform.h"

namespace Lum::Grid {

void GridPainter::Awake() {
    SetLayer(_layer);
}

void GridPainter::SetPaint(engine::Ref<GridPaintPen> pen, const engine::Color& color, bool cblur, int layer) {
    _pen = pen;
    _color = color;
    _cblur = cblur;
    SetLayer(layer);
}

void GridPainter::Stamp(bool connect) {
    GridPaintable* paintable = _paintable.Get();
    GridPaintPen* pen = _pen.Get();
    if (paintable == nullptr || pen == nullptr) return;  // gone since PaintBegin
    paintable->Paint(_position, *pen, _color, _cblur, connect, _layer);
}

void GridPainter::PaintBegin() {
    if (_paintable.Get() == nullptr || _pen.Get() == nullptr) {
        engine::Console().Error(
            fmt::format("GridPainter.PaintBegin on '{}': it needs a paintable and a pen", name()));
        return;
    }
    _position = transform().position();
    Stamp(false);
    IsPainting = true;
}

void GridPainter::PaintUpdate() {
    if (!IsPainting) return;
    GridPaintPen* pen = _pen.Get();
    if (pen == nullptr) return;
    const engine::Vector3 travel = transform().position() - _position;
    float length = travel.magnitude();
    // An infinite length would never drop below space, so the loop below would not end.
    if (!std::isfinite(length)) {
        engine::Console().Error(fmt::format("GridPainter.PaintUpdate on '{}': the brush position is not finite", name()));
        return;
    }
    const engine::Vector3 direction = length > 0.00001f ? travel / length : engine::Vector3::zero;
    const float space = pen->PaintSpace();
    // With a space of 0.5 and a travel of 1.2, stamps land at 0.5 and 1.0; _position stays at 1.0,
    // so the last 0.2 counts towards the next call.
    while (length >= space) {
        _position += direction * space;
        Stamp(pen->IsConnect());
        length -= space;
    }
}

void GridPainter::PaintEnd() {
    if (!IsPainting) return;
    GridPaintPen* pen = _pen.Get();
    if (pen != nullptr && pen->IsConnect()) {
        // Covers the tail shorter than one space that PaintUpdate left over.
        _position = transform().position();
        Stamp(true);
    }
    IsPainting = false;
}

}  // namespace Lum::Grid

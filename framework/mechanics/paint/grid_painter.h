#pragma once
// Lum::Grid::GridPainter: on a moving brush object, leaves evenly spaced stamps on a GridPaintable along the
// path its transform travels between PaintBegin and PaintEnd, whatever the frame rate.
//
//   painter.PaintBegin();
//   every frame: move the brush, then painter.PaintUpdate();
//   painter.PaintEnd();
//
// Contracts:
// - PaintBegin stamps unconnected at the brush's world position; without a paintable or a pen it is refused
//   with a console error and IsPainting stays false.
// - PaintUpdate steps PaintSpace at a time along the travel since the last stamp (direction zero at a
//   length of 1e-5 or less), stamping with the pen's connect setting, and carries the remainder over.
// - PaintEnd stamps once, connected, when the pen connects, then clears IsPainting; it does not settle the
//   flows. PaintUpdate and PaintEnd do nothing unless painting.
// - SetPaint and SetLayer store a negative layer as 0.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "framework/mechanics/paint/grid_paint_pen.h"
#include "framework/mechanics/paint/grid_paintable.h"

namespace Lum::Grid {

class GridPainter : public engine::Component {
  public:
    // Authored.
    engine::Ref<GridPaintable> _paintable;
    engine::Ref<GridPaintPen> _pen;
    engine::Color _color = engine::Color::white;
    bool _cblur = false;
    int _layer = 0;

    bool IsPainting = false;

    void Awake() override;

    GridPaintable* Paintable() const { return _paintable.Get(); }
    void SetPaintable(engine::Ref<GridPaintable> paintable) { _paintable = paintable; }
    GridPaintPen* Pen() const { return _pen.Get(); }
    void SetPen(engine::Ref<GridPaintPen> pen) { _pen = pen; }
    const engine::Color& Color() const { return _color; }
    void SetColor(const engine::Color& color) { _color = color; }
    bool CBlur() const { return _cblur; }
    void SetCBlur(bool blur) { _cblur = blur; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer < 0 ? 0 : layer; }

    void SetPaint(engine::Ref<GridPaintPen> pen, const engine::Color& color, bool cblur, int layer);
    void PaintBegin();
    void PaintUpdate();
    void PaintEnd();

  private:
    void Stamp(bool connect);

    engine::Vector3 _position;
};

}  // namespace Lum::Grid

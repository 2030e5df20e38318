#pragma once
// Lum::Grid::GridPaintable: turns brush stamps into paint on its object's GridSurface. Each stamp gives the
// vertices under it a flow that raises them from a start to an end height over time and mixes the stamp's
// colour in by the height it adds; flows run on by themselves in Update.
//
//   paintable.Paint(brush.position(), pen, engine::Color::red, false, pen.IsConnect(), 1);
//   paintable.PaintEnd();                                   // settle every pending flow now
//   paintable.PaintFill(1, 0.5f, [] { Done(); });           // raise layer 1 to its heights
//
// Contracts:
// - Start builds one PaintVertex per surface record (height 1.4e-45, the record's colour); without a surface,
//   or with a surface of no records, there are none and every operation does nothing.
// - A stamp clears and fills the stamp depths only over its cell rectangle (the union of both ends' for a
//   connected one) and paints interior cells of both the lattice and the rectangle, with the seven-value mean
//   of the depths, through PaintPV. Paint(x, z, ...) ends with _paintLast = (x, 0, z).
// - PaintPV: t = clamp(s / radius, 0, 1); start = StartCurve(t) x Height; end = min(EndCurve(t) x Height,
//   cap); speed = 1 / (radius / flowSpeed); time = now + PaintDelay (scaled game time).
// - The flow update mixes colours by volume. A vertex to which no flow added anything this update keeps its
//   colour (dividing by a denormal weight would snap channels to 0 or 1), and a flow's contribution is
//   clamp(level, 0, end), or 0 when end is not above 0 (level / end is 0 / 0 there).
// - PaintFill ends every height exactly on its target; a layer outside 1..layers, or one the surface holds
//   empty, does nothing and never calls back.
// - A non-finite position is refused with a console error naming the operation.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "framework/mechanics/paint/grid_paint_pen.h"

namespace Lum::Grid {

class GridSurface;
class GridMesh;

class GridPaintable : public engine::Component {
  public:
    struct Painting {
        engine::Ref<GridPaintPen> pen;
        engine::Color color;
        float start = 0;
        float end = 0;
        float time = 0;
        float speed = 0;
        float value = 0;
    };
    struct PaintVertex {
        int idx = 0;
        float height = 0;
        engine::Color color;
        bool cblur = false;
        std::vector<Painting> paintings;
    };

    void Start() override;
    void Update() override;

    GridSurface* gridSurface();
    const std::vector<PaintVertex>& PaintVertices() const { return _paintVertices; }
    // Indices of the vertices with pending (or just drained) flows, in the order they first got one.
    const std::vector<int>& PaintList() const { return _paintList; }
    const engine::Vector3& PaintLast() const { return _paintLast; }

    virtual void Paint(const engine::Vector3& position, GridPaintPen& pen, const engine::Color& color, bool cblur,
                       bool connect, int layer);
    void Paint(float x, float z, GridPaintPen& pen, const engine::Color& color, bool cblur, bool connect, int layer);
    void PaintLine(const engine::Vector3& from, const engine::Vector3& to, GridPaintPen& pen,
                   const engine::Color& color, bool cblur, int layer);
    void PaintPoint(float x, float z, GridPaintPen& pen, const engine::Color& color, bool cblur, int layer);
    void PaintGrids(int rStart, int cStart, int rEnd, int cEnd, GridPaintPen& pen, const engine::Color& color,
                    bool cblur, int layer);
    void PaintPV(PaintVertex& vertex, float distance, GridPaintPen& pen, const engine::Color& color, bool cblur,
                 float height);
    void PaintEnd();
    void PaintFill(int layer, float duration, std::function<void()> onComplete);
    // One pass of the flows (Update runs it every frame).
    void UpdateFlows();

  private:
    bool Ready();
    // Sets the depths of the rectangle's cells; `depth` gives the stamp depth at a base position.
    template <typename Depth>
    void FillDistances(int rStart, int cStart, int rEnd, int cEnd, int layer, Depth depth);

    engine::Ref<GridSurface> _gridSurface;
    std::vector<PaintVertex> _paintVertices;
    std::vector<int> _paintList;
    std::vector<bool> _listed;
    engine::Vector3 _paintLast;
    std::vector<float> _distances;
};

}  // namespace Lum::Grid

#include "framework/mechanics/paint/grid_paint_pen.h"

namespace Lum::Grid {

namespace {

// NaN also becomes the floor: a comparison with it is false, so test the wanted side.
float AtLeast(float value, float floor) {
    return value >= floor ? value : floor;
}

}  // namespace

void GridPaintPen::Awake() {
    SetHeight(_height);
    SetRadius(_radius);
    SetPaintSpace(_paintSpace);
    SetPaintDelay(_paintDelay);
    SetFlowSpeed(_flowSpeed);
}

void GridPaintPen::SetHeight(float value) {
    _height = AtLeast(value, 0.001f);
}

void GridPaintPen::SetRadius(float value) {
    _radius = AtLeast(value, 0.001f);
}

void GridPaintPen::SetPaintSpace(float value) {
    _paintSpace = AtLeast(value, 0.001f);
}

void GridPaintPen::SetPaintDelay(float value) {
    _paintDelay = AtLeast(value, 0);
}

void GridPaintPen::SetFlowSpeed(float value) {
    _flowSpeed = AtLeast(value, 0.001f);
}

}  // namespace Lum::Grid

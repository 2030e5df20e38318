#pragma once
// Lum::Grid::GridPaintPen: the settings of a brush: size, paint height and profile, flow rate and stamp
// spacing.
//
//   pen.SetRadius(0.15f);      // below 0.001 stores 0.001
//
// Contracts:
// - Height, Radius, PaintSpace and FlowSpeed store at least 0.001; PaintDelay at least 0. Awake passes the
//   authored values through the same setters, so a template cannot hand the paint flow a zero radius or
//   flow speed to divide by.
// - The curves map a depth fraction (0 at the rim, 1 at the centre) to a factor of Height.
// - TrailScale is kept for a visual trail and read by nothing here.
#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/math/vector3.h"

namespace Lum::Grid {

class GridPaintPen : public engine::Component {
  public:
    // Authored.
    float _height = 0.1f;
    float _radius = 0.1f;
    engine::Curve _startCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    engine::Curve _endCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    float _paintSpace = 0.1f;
    float _paintDelay = 0;
    float _flowSpeed = 0.1f;
    bool _isConnect = false;
    engine::Vector3 _trailScale = engine::Vector3(1, 1, 1);

    void Awake() override;

    float Height() const { return _height; }
    void SetHeight(float value);
    float Radius() const { return _radius; }
    void SetRadius(float value);
    const engine::Curve& StartCurve() const { return _startCurve; }
    void SetStartCurve(engine::Curve curve) { _startCurve = std::move(curve); }
    const engine::Curve& EndCurve() const { return _endCurve; }
    void SetEndCurve(engine::Curve curve) { _endCurve = std::move(curve); }
    float PaintSpace() const { return _paintSpace; }
    void SetPaintSpace(float value);
    float PaintDelay() const { return _paintDelay; }
    void SetPaintDelay(float value);
    float FlowSpeed() const { return _flowSpeed; }
    void SetFlowSpeed(float value);
    bool IsConnect() const { return _isConnect; }
    void SetIsConnect(bool value) { _isConnect = value; }
    const engine::Vector3& TrailScale() const { return _trailScale; }
};

}  // namespace Lum::Grid

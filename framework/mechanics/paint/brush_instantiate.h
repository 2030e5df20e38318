#pragma once
// BrushInstantiate: paints with objects. While its owner moves it along a stroke (BrushBegin, BrushUpdate
// each frame, BrushEnd), it drops clones of templates picked at random by weight at spaced points, each
// with a random offset in the brush's horizontal plane and a random tilt, up to a maximum count.
//
//   brush.BrushBegin();                      // a drop at once
//   brush.BrushUpdate();                     // each frame, after moving the brush
//
// Contracts:
// - Awake: _curCount = 0, the authored values through the setters' clamps, _randoms and _weight rebuilt
//   (weights above 0; the sum adds in 64 bits and saturates at INT_MAX), and the World's shared Random
//   seeded with the low 32 bits of the World clock's local time in 100-ns ticks since 0001-01-01.
// - Connected strokes drop at every _space step along the straight line since the last drop; with _space
//   <= 0 a connected brush drops once per update at its position, as an unconnected one does.
// - A drop picks a template per clone at drop time; with _interval > 0 clone i is due _interval * i
//   unscaled seconds later, through a delayed call that dies with the brush's object. A clone re-checks
//   _maxCount when due, then draws the offset (x, then z) and the angles (x, y, z); a template that reads
//   null when due makes nothing and counts nothing. Clones go under _root (the scene root when it reads
//   null), activated. OnInstantiate fires after every drop, also an empty one.
// - RandomPrefab draws Range(0, _weight); RandomOffset goes through TransformVector (rotation and scale).
#include <cstdint>
#include <vector>

#include "engine/core/authored_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class BrushInstantiate : public engine::Component {
  public:
    struct BrushPrefab {
        engine::Ref<engine::SceneObject> prefab;
        int weight = 50;
    };

    // Authored.
    engine::Ref<engine::Transform> _root;
    float _radius = 0;
    float _space = 0;
    float _interval = 0;
    bool _connect = false;
    int _eachCount = 0;
    int _maxCount = 100;
    int _curCount = 0;
    float _xAngle = 0;
    float _yAngle = 0;
    float _zAngle = 0;
    std::vector<BrushPrefab> _prefabs;
    engine::VoidEvent OnInstantiate;

    // Run-time state.
    engine::Vector3 _position;
    std::vector<BrushPrefab> _randoms;
    int _weight = 0;

    void Awake() override;

    engine::Transform* Root() const { return _root.Get(); }
    void SetRoot(engine::Ref<engine::Transform> root) { _root = root; }
    float Radius() const { return _radius; }
    void SetRadius(float value);
    float Space() const { return _space; }
    void SetSpace(float value);
    float Interval() const { return _interval; }
    void SetInterval(float value);
    int EachCount() const { return _eachCount; }
    void SetEachCount(int value);
    int MaxCount() const { return _maxCount; }
    void SetMaxCount(int value);
    int CurCount() const { return _curCount; }
    void SetCurCount(int value);
    engine::Vector3 AngleOffset() const { return {_xAngle, _yAngle, _zAngle}; }
    void SetAngleOffset(engine::Vector3 value);
    bool IsBrushing() const { return isBrushing_; }

    void AddPrefab(engine::Ref<engine::SceneObject> prefab, int weight);
    void RemoveAllPrefabs();
    void BrushBegin();
    void BrushUpdate();
    void BrushEnd();
    void DoInstantiate(engine::Vector3 position);
    void DoInstantiate(engine::Ref<engine::SceneObject> prefab, engine::Vector3 position);
    const BrushPrefab* RandomPrefab();
    engine::Vector3 RandomOffset();
    engine::Vector3 RandomAngles();

  private:
    void AddWeight(int weight);

    bool isBrushing_ = false;
};

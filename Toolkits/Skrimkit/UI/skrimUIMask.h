#pragma once
// A flat rectangle in front of its object for a depth-only material: it hides the UI drawn behind it (the overflow
// of a scrolled area), and optionally keeps a thin box collider of the same rectangle to catch presses. Its anchor
// says which point of the rectangle sits at the object's origin; depth says how far towards the camera it lies.
#include <cstdint>

#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collider.h"

namespace Skrimkit
{
class skrimUIMask : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIMask)
public:
    ORVEL_DECLARE_FIELD(anchor, int32_t);
    ORVEL_DECLARE_FIELD(size, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(depth, float);
    ORVEL_DECLARE_FIELD(createBoxCollider, bool);
    ORVEL_DECLARE_FIELD_WITH(cachedMeshFilter, (.NotSerialized().Private()), managed::Ref<OrvelEngine::MeshFilter>);
    ORVEL_DECLARE_FIELD_WITH(cachedBoxCollider, (.NotSerialized().Private()), managed::Ref<OrvelEngine::BoxCollider>);

    static constexpr float kColliderThickness = 0.0002f;

    void Ctor();

    ORVEL_DECLARE_METHOD(Build, void());
    ORVEL_DECLARE_METHOD(ReshapeBounds, void(OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax));
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());

    // The anchor's point as fractions of the size (0, 0.5 or 1 per axis); unknown anchors count as lower left.
    static OrvelEngine::Vector2 AnchorFraction(int32_t anchor);
};
} // namespace Skrimkit

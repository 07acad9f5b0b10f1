#pragma once
// FishLabelFollower: keeps a label (a number or a mark) at a fixed point of its fish while the fish tilts, always
// upright toward the camera. FishLabelOffsets holds each kind's swing half-width (x) and height (y) for kinds 6 to 17.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"

class FishLabelOffsets
{
public:
    static constexpr int32_t kFirstKind = 6;
    static constexpr int32_t kLastKind = 17;
    // Kinds outside 6 to 17 have no offset; the caller checks with Has first.
    static bool Has(int32_t kind) { return kind >= kFirstKind && kind <= kLastKind; }
    static OrvelEngine::Vector3 Of(int32_t kind);
};

class FishLabelFollower : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FishLabelFollower)
public:
    static constexpr char kAnchorName[] = "LabelAnchor";

    ORVEL_DECLARE_FIELD_WITH(offsetIndex, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(anchor, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Bind, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Follow, void());
    ORVEL_DECLARE_METHOD(Update, void());
    // The label's point in the anchor's space for a local roll in degrees (above 60 read as negative).
    static OrvelEngine::Vector3 LocalPoint(OrvelEngine::Vector3 offset, float roll);
};

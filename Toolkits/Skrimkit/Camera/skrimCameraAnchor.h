#pragma once
// Keeps its object at one of nine anchor points of a camera's visible area plus a pixel offset.
#include <cstdint>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
class skrimCamera;

class skrimCameraAnchor : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimCameraAnchor)
public:
    ORVEL_DECLARE_FIELD(legacyAnchorValue, int32_t);
    ORVEL_DECLARE_FIELD(anchorValue, int32_t);
    ORVEL_DECLARE_FIELD(useNativeArea, bool);
    ORVEL_DECLARE_FIELD(pixelOffset, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(legacyCameraRef, managed::Ref<OrvelEngine::Component>);
    ORVEL_DECLARE_FIELD(anchorCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(toolkitCamera, (.NotSerialized().Private()), managed::Ref<skrimCamera>);
    ORVEL_DECLARE_FIELD_WITH(toolkitCameraFor, (.NotSerialized().Private()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized().Private()), managed::Ref<OrvelEngine::Transform>);

    void Ctor();

    // Reads an older stored value once, converting it to the current numbering.
    ORVEL_DECLARE_METHOD(get_anchor, int32_t());
    ORVEL_DECLARE_METHOD(set_anchor, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_AnchorCamera, managed::Ref<OrvelEngine::Camera>());
    ORVEL_DECLARE_METHOD(set_AnchorCamera, void(OrvelEngine::Camera* value));
    ORVEL_DECLARE_METHOD(UpdateTransform, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
} // namespace Skrimkit

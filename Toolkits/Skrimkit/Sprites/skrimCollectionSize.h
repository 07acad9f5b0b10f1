#pragma once
// How a collection's pixels map to world units: one pixel is 2 * OrthoSize / TargetHeight.
#include <cstdint>

#include "Platform/Managed/Object.h"
#include "ScriptAPI/Object.h"

namespace Skrimkit
{
class skrimCamera;

// The values of skrimCollectionSize::mode.
enum class skrimCollectionSizeMode : int32_t
{
    Explicit = 0,
    PixelsPerMeter = 1,
};

class skrimCollectionSize : public System::Object
{
    ORVEL_CLASS(skrimCollectionSize)
public:
    ORVEL_DECLARE_FIELD(mode, int32_t);
    ORVEL_DECLARE_FIELD(orthoSize, float);
    ORVEL_DECLARE_FIELD(pixelsPerMeter, float);
    ORVEL_DECLARE_FIELD(width, float);
    ORVEL_DECLARE_FIELD(height, float);

    void Ctor();

    ORVEL_DECLARE_STATIC_METHOD(Explicit, managed::Ref<skrimCollectionSize>(float ortho, float targetHeight));
    ORVEL_DECLARE_STATIC_METHOD(ForResolution, managed::Ref<skrimCollectionSize>(float ortho, float w, float h));
    ORVEL_DECLARE_STATIC_METHOD(ForPixelsPerMeter, managed::Ref<skrimCollectionSize>(float ppm));
    ORVEL_DECLARE_STATIC_METHOD(get_Default, managed::Ref<skrimCollectionSize>());
    ORVEL_DECLARE_STATIC_METHOD(get_Unit, managed::Ref<skrimCollectionSize>());
    // The size the toolkit camera's settings give content.
    ORVEL_DECLARE_STATIC_METHOD(ForCamera, managed::Ref<skrimCollectionSize>(skrimCamera* camera));

    ORVEL_DECLARE_METHOD(Set, void(bool pixelsPerMeterMode, float ortho, float targetHeight));
    ORVEL_DECLARE_METHOD(CopyFrom, void(skrimCollectionSize* other));
    ORVEL_DECLARE_METHOD(get_OrthoSize, float());
    ORVEL_DECLARE_METHOD(get_TargetHeight, float());
};
} // namespace Skrimkit

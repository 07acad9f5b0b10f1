#include "Toolkits/Skrimkit/Sprites/skrimCollectionSize.h"

#include "Toolkits/Skrimkit/Camera/skrimCamera.h"

namespace Skrimkit
{
using managed::Ref;

namespace
{
constexpr int32_t kCollectionSizeExplicit = static_cast<int32_t>(skrimCollectionSizeMode::Explicit);
constexpr int32_t kCollectionSizePerMeter = static_cast<int32_t>(skrimCollectionSizeMode::PixelsPerMeter);
} // namespace

ORVEL_DEFINE_CLASS(skrimCollectionSize, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimCollectionSize")
{
    c.Serializable();
}

void skrimCollectionSize::Ctor()
{
    mode = kCollectionSizePerMeter;
    orthoSize = 10.0f;
    pixelsPerMeter = 100.0f;
    width = 960.0f;
    height = 640.0f;
}

Ref<skrimCollectionSize> skrimCollectionSize::Explicit(float ortho, float targetHeight)
{
    return ForResolution(ortho, targetHeight, targetHeight);
}

Ref<skrimCollectionSize> skrimCollectionSize::ForResolution(float ortho, float w, float h)
{
    Ref<skrimCollectionSize> size = managed::New<skrimCollectionSize>();
    size->mode = kCollectionSizeExplicit;
    size->orthoSize = ortho;
    size->width = w;
    size->height = h;
    return size;
}

Ref<skrimCollectionSize> skrimCollectionSize::ForPixelsPerMeter(float ppm)
{
    Ref<skrimCollectionSize> size = managed::New<skrimCollectionSize>();
    size->mode = kCollectionSizePerMeter;
    size->pixelsPerMeter = ppm;
    return size;
}

Ref<skrimCollectionSize> skrimCollectionSize::get_Default()
{
    return ForPixelsPerMeter(100.0f);
}

Ref<skrimCollectionSize> skrimCollectionSize::get_Unit()
{
    return ForPixelsPerMeter(1.0f);
}

Ref<skrimCollectionSize> skrimCollectionSize::ForCamera(skrimCamera* camera)
{
    managed::NullCheck(camera);
    Ref<skrimCamera> root = camera->get_SettingsRoot();
    Ref<skrimCameraSetup> setup = root->setup;
    if (setup->projectionKind == skrimCameraSetup::kPerspective)
        return ForPixelsPerMeter(100.0f);
    if (setup->orthoSizing == skrimCameraSetup::kSizedByOrthoSize)
        return Explicit(setup->orthoHalfHeight, static_cast<float>(root->nativeHeight));
    return ForPixelsPerMeter(setup->pixelsPerWorldUnit);
}

void skrimCollectionSize::Set(bool pixelsPerMeterMode, float ortho, float targetHeight)
{
    if (pixelsPerMeterMode)
    {
        mode = kCollectionSizePerMeter;
        pixelsPerMeter = 1.0f;
        return;
    }
    mode = kCollectionSizeExplicit;
    orthoSize = ortho;
    height = targetHeight;
}

void skrimCollectionSize::CopyFrom(skrimCollectionSize* other)
{
    managed::NullCheck(other);
    mode = other->mode;
    orthoSize = other->orthoSize;
    pixelsPerMeter = other->pixelsPerMeter;
    width = other->width;
    height = other->height;
}

float skrimCollectionSize::get_OrthoSize()
{
    return mode == kCollectionSizePerMeter ? 0.5f : orthoSize;
}

float skrimCollectionSize::get_TargetHeight()
{
    return mode == kCollectionSizePerMeter ? pixelsPerMeter : height;
}
} // namespace Skrimkit

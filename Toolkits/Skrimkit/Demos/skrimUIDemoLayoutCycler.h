#pragma once
// Tweens a UI layout through a ring of preset rectangles, one step per request; the first preset is the
// layout's own rectangle and the last always fills the screen. A request while a tween runs is dropped.
#include "Platform/Managed/Array.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoBase.h"

namespace Skrimkit
{
class skrimUIDemoLayoutCycler : public skrimUIDemoBase
{
    ORVEL_CLASS(skrimUIDemoLayoutCycler)
public:
    ORVEL_DECLARE_FIELD(layout, managed::Ref<skrimUILayout>);
    ORVEL_DECLARE_FIELD(minCorners, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(maxCorners, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(presetIndex, int32_t);
    ORVEL_DECLARE_FIELD(ready, bool);

    void Ctor();

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(NextLayoutRoutine, managed::Enumerator());
};
} // namespace Skrimkit

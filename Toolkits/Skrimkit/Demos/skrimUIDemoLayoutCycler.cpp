#include "Toolkits/Skrimkit/Demos/skrimUIDemoLayoutCycler.h"

#include "Toolkits/Skrimkit/Camera/skrimCamera.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimUIDemoLayoutCycler, skrimUIDemoBase, "Assembly-CSharp-firstpass.dll", "", "skrimUIDemoLayoutCycler") {}

namespace
{
constexpr float kLayoutTweenSeconds = 0.15f;
}

void skrimUIDemoLayoutCycler::Ctor()
{
    skrimUIDemoBase::Ctor();
    const Vector3 mins[] = {Vector3(0, 0, 0),     Vector3(-0.8f, -0.7f, 0), Vector3(-0.9f, -0.9f, 0),
                            Vector3(-1, -0.9f, 0), Vector3(-1, -1, 0),       Vector3(0, 0, 0)};
    const Vector3 maxs[] = {Vector3(1, 1, 1),       Vector3(0.8f, 0.7f, 0), Vector3(0.9f, 0.9f, 0),
                            Vector3(0.6f, 0.7f, 0), Vector3(1, 1, 0),       Vector3(1, 1, 1)};
    minCorners = managed::Array<Vector3>::New(6);
    maxCorners = managed::Array<Vector3>::New(6);
    for (int32_t i = 0; i < 6; ++i)
    {
        (*minCorners)[i] = mins[i];
        (*maxCorners)[i] = maxs[i];
    }
    ready = true;
}

void skrimUIDemoLayoutCycler::Start()
{
    (*minCorners)[0] = layout->GetMinBounds();
    (*maxCorners)[0] = layout->GetMaxBounds();
}

void skrimUIDemoLayoutCycler::Update()
{
    OrvelEngine::Rect screen = managed::NullCheck(skrimCamera::get_Instance().Get())->visibleArea;
    int32_t last = minCorners->get_Length() - 1;
    (*minCorners)[last] = Vector3(screen.get_xMin(), screen.get_yMin(), 0);
    (*maxCorners)[last] = Vector3(screen.get_xMax(), screen.get_yMax(), 0);
}

managed::Enumerator skrimUIDemoLayoutCycler::NextLayoutRoutine()
{
    Ref<skrimUIDemoLayoutCycler> keep(this);
    if (!ready)
        co_return;
    ready = false;
    presetIndex = (presetIndex + 1) % minCorners->get_Length();
    co_yield StartCoroutine(TweenLayoutRoutine(layout, (*minCorners)[presetIndex], (*maxCorners)[presetIndex], kLayoutTweenSeconds));
    ready = true;
}
} // namespace Skrimkit

#pragma once
// The sample table's fish-world camera keeps step with its UI: the UI root shows the design height or more (a
// screen taller than the design shows more of it), and the camera shows as much more of the world, so the sea,
// the cannons and the HUD around it stay where the design puts them on any screen.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/PexaRoot.h"

class SampleTableView : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleTableView)
public:
    // The world's half height the camera shows over the design height, and that height in UI units.
    ORVEL_DECLARE_FIELD(halfDepth, float);
    ORVEL_DECLARE_FIELD(designHeight, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Root, (.NotSerialized()), managed::Ref<PexaRoot>);
    ORVEL_DECLARE_FIELD_WITH(m_Camera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(LateUpdate, void());
};

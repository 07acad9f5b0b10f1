#include "Toolkits/UI/PexaDragCamera.h"

#include "Toolkits/UI/PexaDraggableCamera.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaDragCamera, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaDragCamera") {}

void PexaDragCamera::Awake()
{
    if (Object::op_Implicit(cameraTarget.Get()))
        return;
    Ref<Transform> own = get_transform();
    cameraTarget = PexaTools::FindInAncestors<PexaDraggableCamera>(own.Get());
}

bool PexaDragCamera::CanForward()
{
    return get_enabled() && PexaTools::GetActive(this) && Object::op_Implicit(cameraTarget.Get());
}

void PexaDragCamera::OnPress(bool isDown)
{
    Ref<PexaDraggableCamera> target = cameraTarget;
    if (CanForward())
        target->Press(isDown);
}

void PexaDragCamera::OnDrag(Vector2 delta)
{
    Ref<PexaDraggableCamera> target = cameraTarget;
    if (CanForward())
        target->Drag(delta);
}

void PexaDragCamera::OnScroll(float delta)
{
    Ref<PexaDraggableCamera> target = cameraTarget;
    if (CanForward())
        target->Scroll(delta);
}

#include "Toolkits/UI/PexaDragDropRoot.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaDragDropRoot, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaDragDropRoot") {}

void PexaDragDropRoot::OnEnable()
{
    dragLayer = get_transform();
}

void PexaDragDropRoot::OnDisable()
{
    Ref<Transform> own = get_transform();
    if (Object::op_Equality(dragLayer.Get(), own.Get()))
        dragLayer = nullptr;
}

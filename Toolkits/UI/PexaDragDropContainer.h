#pragma once
// Marks an object as a place items may be dropped; the dropped items go under dropParent, or under the
// container itself when that is empty.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaDragDropContainer : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaDragDropContainer)
public:
    ORVEL_DECLARE_FIELD(dropParent, managed::Ref<OrvelEngine::Transform>);

    void Ctor() {}
};

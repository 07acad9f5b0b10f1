#pragma once
// The sample scripts' way to the UI toolkit's resources: the component of that type on a resource prefab
// (the sample atlas under "ui/sampleatlas", the bitmap font under "ui/samplefont"), or null when it is missing.
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Resources.h"

template <typename T>
managed::Ref<T> SampleUIResource(const char* path)
{
    managed::Ref<OrvelEngine::GameObject> holder =
        OrvelEngine::Resources::Load<OrvelEngine::GameObject>(System::String::New(path).Borrow());
    return OrvelEngine::Object::op_Implicit(holder.Get()) ? holder->GetComponent<T>() : nullptr;
}

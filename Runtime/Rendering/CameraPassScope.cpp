#include "Runtime/Rendering/CameraPassScope.h"

#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/DeferredDestruction.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture.h"

namespace
{
constexpr int kPassDeferredClassCapacity = 8;
int32_t s_PassDeferredClasses[kPassDeferredClassCapacity];
int s_PassDeferredClassCount = 0;

bool IsPassDeferredClass(Object& object)
{
    for (int i = 0; i < s_PassDeferredClassCount; ++i)
        if (object.IsDerivedFromClassID(s_PassDeferredClasses[i]))
            return true;
    return false;
}

bool HoldsPassObject(Orvel::GameObject& gameObject, int32_t cameraID)
{
    for (int32_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Object* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        if (component->GetInstanceID() == cameraID || component->IsDerivedFromClassID(Renderer::kClassID) ||
            component->IsDerivedFromClassID(Light::kClassID))
            return true;
    }
    // Children go with their parent.
    if (Orvel::Transform* transform = gameObject.GetTransform())
        for (int32_t i = 0; i < transform->GetChildrenCount(); ++i)
            if (Orvel::Transform* child = transform->GetChild(i))
                if (Orvel::GameObject* childObject = child->GetGameObjectPtr())
                    if (HoldsPassObject(*childObject, cameraID))
                        return true;
    return false;
}

bool MustWaitForPass(Object& object, void* context)
{
    const int32_t cameraID = static_cast<int32_t>(reinterpret_cast<intptr_t>(context));
    if (object.GetInstanceID() == cameraID || object.IsDerivedFromClassID(Renderer::kClassID) ||
        object.IsDerivedFromClassID(Light::kClassID) || object.IsDerivedFromClassID(Orvel::Material::kClassID) ||
        object.IsDerivedFromClassID(Texture::kClassID) || IsPassDeferredClass(object))
        return true;
    if (object.IsDerivedFromClassID(Orvel::GameObject::kClassID))
        return HoldsPassObject(static_cast<Orvel::GameObject&>(object), cameraID);
    return false;
}
} // namespace

void AddPassDeferredClass(int32_t classID)
{
    for (int i = 0; i < s_PassDeferredClassCount; ++i)
        if (s_PassDeferredClasses[i] == classID)
            return;
    if (s_PassDeferredClassCount < kPassDeferredClassCapacity)
        s_PassDeferredClasses[s_PassDeferredClassCount++] = classID;
}

void RemovePassDeferredClass(int32_t classID)
{
    for (int i = 0; i < s_PassDeferredClassCount; ++i)
        if (s_PassDeferredClasses[i] == classID)
        {
            s_PassDeferredClasses[i] = s_PassDeferredClasses[--s_PassDeferredClassCount];
            return;
        }
}

CameraPassScope::CameraPassScope(int32_t cameraID) : m_CameraID(cameraID)
{
    Orvel::BeginDeferredDestruction(&MustWaitForPass, reinterpret_cast<void*>(static_cast<intptr_t>(m_CameraID)));
}

CameraPassScope::~CameraPassScope() { Orvel::EndDeferredDestruction(); }

#pragma once
// GameUtil: the game's static helpers. The component helpers find a named child's component and put
// a fresh component on an object; a missing or destroyed object (the engine's null test) gives null.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/GameObject.h"

class GameUtil : public System::Object
{
    ORVEL_CLASS(GameUtil)
public:
    // The component T of the child at `path` below `parent`: a direct child's name, or a '/'-separated
    // chain of names, one level each (not a search of the whole subtree). Null for a missing parent,
    // child or component; never raises for them.
    template <typename T>
    static managed::Ref<T> FindChildComponent(OrvelEngine::GameObject* parent, System::String* path)
    {
        if (!OrvelEngine::Object::op_Implicit(parent))
            return nullptr;
        return ChildComponent<T>(parent->get_transform().Get(), path);
    }
    // The same, from a component's transform.
    template <typename T>
    static managed::Ref<T> FindChildComponentOf(OrvelEngine::Component* parent, System::String* path)
    {
        if (!OrvelEngine::Object::op_Implicit(parent))
            return nullptr;
        return ChildComponent<T>(parent->get_transform().Get(), path);
    }

    // Destroys the target's components of type T at the end of the frame (the engine's deferred
    // destroy), then adds a new one now and returns it; null for a missing target. Components on
    // the target's children are left alone.
    template <typename T>
    static managed::Ref<T> ReplaceComponent(OrvelEngine::GameObject* target)
    {
        if (!OrvelEngine::Object::op_Implicit(target))
            return nullptr;
        managed::Ref<managed::Array<T>> old = target->GetComponents<T>();
        for (int32_t i = 0; old != nullptr && i < old->get_Length(); ++i)
        {
            managed::Ref<T> component = (*old)[i];
            if (OrvelEngine::Object::op_Implicit(component.Get()))
                OrvelEngine::Object::Destroy(component.Get());
        }
        return target->AddComponent<T>();
    }
    // ReplaceComponent on the component's game object; a null component raises NullReferenceException.
    template <typename T>
    static managed::Ref<T> ReplaceComponentOf(OrvelEngine::Component* target)
    {
        managed::NullCheck(target);
        managed::Ref<OrvelEngine::GameObject> owner = target->get_gameObject();
        return ReplaceComponent<T>(owner.Get());
    }

private:
    template <typename T>
    static managed::Ref<T> ChildComponent(OrvelEngine::Transform* from, System::String* path)
    {
        if (!OrvelEngine::Object::op_Implicit(from))
            return nullptr;
        managed::Ref<OrvelEngine::Transform> child = from->Find(path);
        if (!OrvelEngine::Object::op_Implicit(child.Get()))
            return nullptr;
        return child->GetComponent<T>();
    }
};

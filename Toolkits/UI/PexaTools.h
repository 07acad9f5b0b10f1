#pragma once
// The toolkit's static helpers that rectangles, widgets and draw calls use: activation of object
// trees, destruction, the camera that sees a layer, camera edge points and box colliders for
// widgets. The camera point functions return one shared array that the next call overwrites.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"

class PexaTools : public System::Object
{
    ORVEL_CLASS(PexaTools)
public:
    using Points = managed::Array<OrvelEngine::Vector3>;
    ORVEL_DECLARE_STATIC_FIELD_WITH(sharedPoints, (.Private()), managed::Ref<Points>);

    static bool GetActive(OrvelEngine::Behaviour* behaviour);
    ORVEL_EXPOSE_AS(GetActive, bool (*)(OrvelEngine::Behaviour*));
    static bool GetActive(OrvelEngine::GameObject* go);
    ORVEL_EXPOSE_AS(GetActive, bool (*)(OrvelEngine::GameObject*));
    ORVEL_DECLARE_STATIC_METHOD(SetActive, void(OrvelEngine::GameObject* go, bool state));
    ORVEL_DECLARE_STATIC_METHOD(Activate, void(OrvelEngine::Transform* t));
    ORVEL_DECLARE_STATIC_METHOD(Deactivate, void(OrvelEngine::Transform* t));
    ORVEL_DECLARE_STATIC_METHOD(AttachWidgetsToPanels, void(OrvelEngine::Transform* t));
    ORVEL_DECLARE_STATIC_METHOD(Destroy, void(OrvelEngine::Object* obj));
    ORVEL_DECLARE_STATIC_METHOD(DestroyImmediate, void(OrvelEngine::Object* obj));
    ORVEL_DECLARE_STATIC_METHOD(CameraSeeingLayer, managed::Ref<OrvelEngine::Camera>(int32_t layer));

    static managed::Ref<Points> CameraEdgePoints(OrvelEngine::Camera* cam, float depth, OrvelEngine::Transform* relativeTo);
    ORVEL_EXPOSE_AS(CameraEdgePoints, managed::Ref<Points> (*)(OrvelEngine::Camera*, float, OrvelEngine::Transform*));
    static managed::Ref<Points> CameraEdgePoints(OrvelEngine::Camera* cam, OrvelEngine::Transform* relativeTo);
    static managed::Ref<Points> CameraCorners(OrvelEngine::Camera* cam, float depth, OrvelEngine::Transform* relativeTo);
    ORVEL_EXPOSE_AS(CameraCorners, managed::Ref<Points> (*)(OrvelEngine::Camera*, float, OrvelEngine::Transform*));
    static managed::Ref<Points> CameraCorners(OrvelEngine::Camera* cam, OrvelEngine::Transform* relativeTo);

    ORVEL_DECLARE_STATIC_METHOD(AttachBoxCollider,
                                managed::Ref<OrvelEngine::BoxCollider>(OrvelEngine::GameObject* go, bool considerInactive));
    static void FitBoxCollider(OrvelEngine::BoxCollider* box, bool considerInactive);
    ORVEL_EXPOSE_AS(FitBoxCollider, void (*)(OrvelEngine::BoxCollider*, bool));
    static void FitBoxCollider(OrvelEngine::GameObject* go, bool considerInactive);
    ORVEL_EXPOSE_AS(FitBoxCollider, void (*)(OrvelEngine::GameObject*, bool));

    // The T on the transform or its nearest ancestor, or null.
    template <typename T>
    static managed::Ref<T> FindInAncestors(OrvelEngine::Transform* t)
    {
        managed::Ref<OrvelEngine::Transform> at(t);
        while (OrvelEngine::Object::op_Implicit(at.Get()))
        {
            managed::Ref<T> found = at->GetComponent<T>();
            if (OrvelEngine::Object::op_Implicit(found.Get()))
                return found;
            at = at->get_parent();
        }
        return nullptr;
    }
    template <typename T>
    static managed::Ref<T> FindInAncestors(OrvelEngine::GameObject* go)
    {
        if (!OrvelEngine::Object::op_Implicit(go))
            return nullptr;
        managed::Ref<OrvelEngine::Transform> t = go->get_transform();
        return FindInAncestors<T>(t.Get());
    }

private:
    static managed::Ref<Points> CameraViewportPoints(OrvelEngine::Camera* cam, float depth, OrvelEngine::Transform* relativeTo,
                                                     const float (&viewport)[4][2]);
};

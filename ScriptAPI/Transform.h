#pragma once
// OrvelEngine.Transform: position, rotation and scale of a game object and its place in the
// hierarchy. Values live on the engine side; every property reads or writes them through an internal
// call. Enumerating a transform yields its children, read live at each step.
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
// The space a translation or rotation is given in.
enum class Space : int32_t
{
    World = 0,
    Self = 1,
};
ORVEL_DECLARE_ENUM(Space);

class Transform : public Component
{
    ORVEL_CLASS(Transform)
public:
    // The child enumerator: keeps no copy of the children; each step reads the live count and child.
    class Enumerator : public System::Object
    {
        ORVEL_CLASS(Enumerator)
    public:
        ORVEL_DECLARE_FIELD_WITH(outer, (.Private()), managed::Ref<Transform>);
        ORVEL_DECLARE_FIELD_WITH(currentIndex, (.Private()), int32_t);

        void Ctor(Transform* outer);
        ORVEL_EXPOSE_CONSTRUCTOR(Transform*);
        bool MoveNext();
        ORVEL_EXPOSE(MoveNext);
        managed::Ref<System::Object> get_Current();
        ORVEL_EXPOSE(get_Current);
        void Reset() { currentIndex = -1; }
        ORVEL_EXPOSE(Reset);
    };

    Vector3 get_position();
    ORVEL_EXPOSE(get_position);
    void set_position(Vector3 value);
    ORVEL_EXPOSE(set_position);
    Vector3 get_localPosition();
    ORVEL_EXPOSE(get_localPosition);
    void set_localPosition(Vector3 value);
    ORVEL_EXPOSE(set_localPosition);
    Vector3 get_localEulerAngles();
    ORVEL_EXPOSE(get_localEulerAngles);
    void set_localEulerAngles(Vector3 value);
    ORVEL_EXPOSE(set_localEulerAngles);
    Vector3 get_eulerAngles();
    ORVEL_EXPOSE(get_eulerAngles);
    void set_eulerAngles(Vector3 value);
    ORVEL_EXPOSE(set_eulerAngles);
    Quaternion get_rotation();
    ORVEL_EXPOSE(get_rotation);
    void set_rotation(Quaternion value);
    ORVEL_EXPOSE(set_rotation);
    Quaternion get_localRotation();
    ORVEL_EXPOSE(get_localRotation);
    void set_localRotation(Quaternion value);
    ORVEL_EXPOSE(set_localRotation);
    Vector3 get_localScale();
    ORVEL_EXPOSE(get_localScale);
    void set_localScale(Vector3 value);
    ORVEL_EXPOSE(set_localScale);
    Vector3 get_lossyScale();
    ORVEL_EXPOSE(get_lossyScale);
    Vector3 get_up();
    ORVEL_EXPOSE(get_up);
    Vector3 get_forward();
    ORVEL_EXPOSE(get_forward);
    Matrix4x4 get_worldToLocalMatrix();
    ORVEL_EXPOSE(get_worldToLocalMatrix);
    Matrix4x4 get_localToWorldMatrix();
    ORVEL_EXPOSE(get_localToWorldMatrix);

    managed::Ref<Transform> get_parent();
    ORVEL_EXPOSE(get_parent);
    // A RectTransform is warned about (it should be parented with SetParent) and parented all the same.
    void set_parent(Transform* value);
    ORVEL_EXPOSE(set_parent);
    void SetParent(Transform* parent, bool worldPositionStays);
    ORVEL_EXPOSE_AS(SetParent, void (Transform::*)(Transform*, bool));
    void SetParent(Transform* parent) { SetParent(parent, true); }
    managed::Ref<Transform> get_root();
    ORVEL_EXPOSE(get_root);
    int32_t get_childCount();
    ORVEL_EXPOSE(get_childCount);
    managed::Ref<Transform> GetChild(int32_t index);
    ORVEL_EXPOSE(GetChild);
    void SetAsFirstSibling();
    ORVEL_EXPOSE(SetAsFirstSibling);
    // A descendant by a "/"-separated path of child names, or null.
    managed::Ref<Transform> Find(System::String* name);
    ORVEL_EXPOSE(Find);
    managed::Ref<Transform> FindChild(System::String* name) { return Find(name); }
    ORVEL_EXPOSE(FindChild);
    bool get_hasChanged();
    ORVEL_EXPOSE(get_hasChanged);
    void set_hasChanged(bool value);
    ORVEL_EXPOSE(set_hasChanged);

    Vector3 TransformDirection(Vector3 direction);
    ORVEL_EXPOSE(TransformDirection);
    Vector3 InverseTransformDirection(Vector3 direction);
    ORVEL_EXPOSE(InverseTransformDirection);
    Vector3 TransformPoint(Vector3 position);
    ORVEL_EXPOSE_AS(TransformPoint, Vector3 (Transform::*)(Vector3));
    Vector3 TransformPoint(float x, float y, float z);
    Vector3 InverseTransformPoint(Vector3 position);
    ORVEL_EXPOSE(InverseTransformPoint);

    void Translate(Vector3 translation, Space relativeTo);
    ORVEL_EXPOSE_AS(Translate, void (Transform::*)(Vector3, Space));
    void Translate(Vector3 translation) { Translate(translation, Space::Self); }
    void Rotate(Vector3 eulerAngles, Space relativeTo);
    ORVEL_EXPOSE_AS(Rotate, void (Transform::*)(Vector3, Space));
    void Rotate(Vector3 eulerAngles) { Rotate(eulerAngles, Space::Self); }
    void Rotate(Vector3 axis, float angle, Space relativeTo);
    ORVEL_EXPOSE_AS(Rotate, void (Transform::*)(Vector3, float, Space));
    void Rotate(Vector3 axis, float angle) { Rotate(axis, angle, Space::Self); }
    // The world axis and the angle in radians.
    void RotateAroundInternal(Vector3 axis, float angle);
    ORVEL_EXPOSE(RotateAroundInternal);
    void LookAt(Transform* target, Vector3 worldUp);
    ORVEL_EXPOSE_AS(LookAt, void (Transform::*)(Transform*, Vector3));
    void LookAt(Transform* target);
    void LookAt(Vector3 worldPosition, Vector3 worldUp);
    ORVEL_EXPOSE_AS(LookAt, void (Transform::*)(Vector3, Vector3));
    void LookAt(Vector3 worldPosition);

    managed::Ref<Enumerator> GetEnumerator();
    ORVEL_EXPOSE(GetEnumerator);
};
} // namespace OrvelEngine

#include "ScriptAPI/Transform.h"

#include <atomic>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_ENUM(Space, "OrvelEngine.dll", "OrvelEngine", "Space");
ORVEL_DEFINE_CLASS(Transform, Component, "OrvelEngine.dll", "OrvelEngine", "Transform")
{
    c.Implements(System::Collections::IEnumerable::Class());
}
ORVEL_DEFINE_CLASS(Transform::Enumerator, System::Object, "OrvelEngine.dll", "OrvelEngine", "Transform/Enumerator")
{
    c.Sealed();
    c.Implements(System::Collections::IEnumerator::Class());
}

namespace
{
// Whether the transform's class is exactly the script-side RectTransform (looked up by name: the
// canvas classes live in their own library).
bool IsExactlyRectTransform(Transform* transform)
{
    static std::atomic<const managed::ClassRecord*> s_RectTransform{nullptr};
    const managed::ClassRecord* rect = s_RectTransform.load(std::memory_order_relaxed);
    if (rect == nullptr)
    {
        rect = managed::ClassFromFullName("OrvelEngine.RectTransform");
        s_RectTransform.store(rect, std::memory_order_relaxed);
    }
    return rect != nullptr && transform->GetClass() == rect;
}
} // namespace

void Transform::Enumerator::Ctor(Transform* outerTransform)
{
    outer = outerTransform;
    currentIndex = -1;
}

bool Transform::Enumerator::MoveNext()
{
    const int32_t count = managed::NullCheck(outer.Get())->get_childCount();
    currentIndex = currentIndex + 1;
    return currentIndex < count;
}

Ref<System::Object> Transform::Enumerator::get_Current()
{
    return managed::NullCheck(outer.Get())->GetChild(currentIndex);
}

Vector3 Transform::get_position()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(Transform*, Vector3*), "OrvelEngine.Transform::INTERNAL_get_position(OrvelEngine.Vector3&)")(
        this, &value);
    return value;
}

void Transform::set_position(Vector3 value)
{
    ORVEL_ICALL(void (*)(Transform*, Vector3*), "OrvelEngine.Transform::INTERNAL_set_position(OrvelEngine.Vector3&)")(
        this, &value);
}

Vector3 Transform::get_localPosition()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(Transform*, Vector3*),
                "OrvelEngine.Transform::INTERNAL_get_localPosition(OrvelEngine.Vector3&)")(this, &value);
    return value;
}

void Transform::set_localPosition(Vector3 value)
{
    ORVEL_ICALL(void (*)(Transform*, Vector3*),
                "OrvelEngine.Transform::INTERNAL_set_localPosition(OrvelEngine.Vector3&)")(this, &value);
}

Vector3 Transform::get_localEulerAngles()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(Transform*, Vector3*),
                "OrvelEngine.Transform::INTERNAL_get_localEulerAngles(OrvelEngine.Vector3&)")(this, &value);
    return value;
}

void Transform::set_localEulerAngles(Vector3 value)
{
    ORVEL_ICALL(void (*)(Transform*, Vector3*),
                "OrvelEngine.Transform::INTERNAL_set_localEulerAngles(OrvelEngine.Vector3&)")(this, &value);
}

Vector3 Transform::get_eulerAngles()
{
    return get_rotation().get_eulerAngles();
}

void Transform::set_eulerAngles(Vector3 value)
{
    set_rotation(Quaternion::Euler(value));
}

Quaternion Transform::get_rotation()
{
    Quaternion value{};
    ORVEL_ICALL(void (*)(Transform*, Quaternion*),
                "OrvelEngine.Transform::INTERNAL_get_rotation(OrvelEngine.Quaternion&)")(this, &value);
    return value;
}

void Transform::set_rotation(Quaternion value)
{
    ORVEL_ICALL(void (*)(Transform*, Quaternion*),
                "OrvelEngine.Transform::INTERNAL_set_rotation(OrvelEngine.Quaternion&)")(this, &value);
}

Quaternion Transform::get_localRotation()
{
    Quaternion value{};
    ORVEL_ICALL(void (*)(Transform*, Quaternion*),
                "OrvelEngine.Transform::INTERNAL_get_localRotation(OrvelEngine.Quaternion&)")(this, &value);
    return value;
}

void Transform::set_localRotation(Quaternion value)
{
    ORVEL_ICALL(void (*)(Transform*, Quaternion*),
                "OrvelEngine.Transform::INTERNAL_set_localRotation(OrvelEngine.Quaternion&)")(this, &value);
}

Vector3 Transform::get_localScale()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(Transform*, Vector3*), "OrvelEngine.Transform::INTERNAL_get_localScale(OrvelEngine.Vector3&)")(
        this, &value);
    return value;
}

void Transform::set_localScale(Vector3 value)
{
    ORVEL_ICALL(void (*)(Transform*, Vector3*), "OrvelEngine.Transform::INTERNAL_set_localScale(OrvelEngine.Vector3&)")(
        this, &value);
}

Vector3 Transform::get_lossyScale()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(Transform*, Vector3*), "OrvelEngine.Transform::INTERNAL_get_lossyScale(OrvelEngine.Vector3&)")(
        this, &value);
    return value;
}

Vector3 Transform::get_up()
{
    return get_rotation() * Vector3::get_up();
}

Vector3 Transform::get_forward()
{
    return get_rotation() * Vector3::get_forward();
}

Matrix4x4 Transform::get_worldToLocalMatrix()
{
    Matrix4x4 value{};
    ORVEL_ICALL(void (*)(Transform*, Matrix4x4*),
                "OrvelEngine.Transform::INTERNAL_get_worldToLocalMatrix(OrvelEngine.Matrix4x4&)")(this, &value);
    return value;
}

Matrix4x4 Transform::get_localToWorldMatrix()
{
    Matrix4x4 value{};
    ORVEL_ICALL(void (*)(Transform*, Matrix4x4*),
                "OrvelEngine.Transform::INTERNAL_get_localToWorldMatrix(OrvelEngine.Matrix4x4&)")(this, &value);
    return value;
}

Ref<Transform> Transform::get_parent()
{
    return ORVEL_ICALL(Transform* (*)(Transform*), "OrvelEngine.Transform::get_parentInternal()")(this);
}

void Transform::set_parent(Transform* value)
{
    if (IsExactlyRectTransform(this))
        Debug::LogWarning(
            ORVEL_STR("A RectTransform is being parented through the parent property, which keeps its world "
                      "position, rotation and scale; SetParent(parent, false) keeps its local values instead."),
            this);
    ORVEL_ICALL(void (*)(Transform*, Transform*), "OrvelEngine.Transform::set_parentInternal(OrvelEngine.Transform)")(
        this, value);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    ORVEL_ICALL(void (*)(Transform*, Transform*, bool),
                "OrvelEngine.Transform::SetParent(OrvelEngine.Transform,System.Boolean)")(this, parent,
                                                                                          worldPositionStays);
}

Ref<Transform> Transform::get_root()
{
    return ORVEL_ICALL(Transform* (*)(Transform*), "OrvelEngine.Transform::get_root()")(this);
}

int32_t Transform::get_childCount()
{
    return ORVEL_ICALL(int32_t (*)(Transform*), "OrvelEngine.Transform::get_childCount()")(this);
}

Ref<Transform> Transform::GetChild(int32_t index)
{
    return ORVEL_ICALL(Transform* (*)(Transform*, int32_t), "OrvelEngine.Transform::GetChild(System.Int32)")(this,
                                                                                                            index);
}

void Transform::SetAsFirstSibling()
{
    ORVEL_ICALL(void (*)(Transform*), "OrvelEngine.Transform::SetAsFirstSibling()")(this);
}

Ref<Transform> Transform::Find(System::String* name)
{
    return ORVEL_ICALL(Transform* (*)(Transform*, System::String*), "OrvelEngine.Transform::Find(System.String)")(
        this, name);
}

bool Transform::get_hasChanged()
{
    return ORVEL_ICALL(bool (*)(Transform*), "OrvelEngine.Transform::get_hasChanged()")(this);
}

void Transform::set_hasChanged(bool value)
{
    ORVEL_ICALL(void (*)(Transform*, bool), "OrvelEngine.Transform::set_hasChanged(System.Boolean)")(this, value);
}

Vector3 Transform::TransformDirection(Vector3 direction)
{
    return ORVEL_ICALL(
        Vector3 (*)(Transform*, Vector3*),
        "OrvelEngine.Transform::INTERNAL_CALL_TransformDirection(OrvelEngine.Transform,OrvelEngine.Vector3&)")(
        this, &direction);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction)
{
    return ORVEL_ICALL(
        Vector3 (*)(Transform*, Vector3*),
        "OrvelEngine.Transform::INTERNAL_CALL_InverseTransformDirection(OrvelEngine.Transform,OrvelEngine.Vector3&)")(
        this, &direction);
}

Vector3 Transform::TransformPoint(Vector3 position)
{
    return ORVEL_ICALL(Vector3 (*)(Transform*, Vector3*),
                       "OrvelEngine.Transform::INTERNAL_CALL_TransformPoint(OrvelEngine.Transform,OrvelEngine.Vector3&)")(
        this, &position);
}

Vector3 Transform::TransformPoint(float x, float y, float z)
{
    return TransformPoint(Vector3(x, y, z));
}

Vector3 Transform::InverseTransformPoint(Vector3 position)
{
    return ORVEL_ICALL(
        Vector3 (*)(Transform*, Vector3*),
        "OrvelEngine.Transform::INTERNAL_CALL_InverseTransformPoint(OrvelEngine.Transform,OrvelEngine.Vector3&)")(
        this, &position);
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    const Vector3 offset = relativeTo == Space::World ? translation : TransformDirection(translation);
    set_position(get_position() + offset);
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    const Quaternion r = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self)
    {
        set_localRotation(get_localRotation() * r);
        return;
    }
    const Quaternion rotation = get_rotation();
    set_rotation(rotation * (Quaternion::Inverse(rotation) * r * rotation));
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo)
{
    if (relativeTo == Space::Self)
        axis = managed::NullCheck(get_transform().Get())->TransformDirection(axis);
    RotateAroundInternal(axis, angle * Mathf::Deg2Rad);
}

void Transform::RotateAroundInternal(Vector3 axis, float angle)
{
    ORVEL_ICALL(void (*)(Transform*, Vector3*, float),
                "OrvelEngine.Transform::INTERNAL_CALL_RotateAroundInternal(OrvelEngine.Transform,OrvelEngine.Vector3&,"
                "System.Single)")(this, &axis, angle);
}

void Transform::LookAt(Transform* target, Vector3 worldUp)
{
    if (!Object::CompareBaseObjects(target, nullptr))
        LookAt(target->get_position(), worldUp);
}

void Transform::LookAt(Transform* target)
{
    LookAt(target, Vector3::get_up());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    ORVEL_ICALL(void (*)(Transform*, Vector3*, Vector3*),
                "OrvelEngine.Transform::INTERNAL_CALL_LookAt(OrvelEngine.Transform,OrvelEngine.Vector3&,"
                "OrvelEngine.Vector3&)")(this, &worldPosition, &worldUp);
}

void Transform::LookAt(Vector3 worldPosition)
{
    LookAt(worldPosition, Vector3::get_up());
}

Ref<Transform::Enumerator> Transform::GetEnumerator()
{
    return managed::New<Enumerator>(this);
}
} // namespace OrvelEngine

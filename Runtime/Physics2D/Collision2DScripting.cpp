#include "Runtime/Physics2D/Collision2DScripting.h"

#include <cstring>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Collision2DPairTable.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
constexpr uint32_t kContactPointSize = 32;

ScriptingObjectRef& Held()
{
    static ScriptingObjectRef held;
    return held;
}

// The field's offset inside the object (header included), or -1 when the class lacks it.
int32_t OffsetOf(ScriptingClassPtr klass, const char* name)
{
    const managed::FieldRecord* field = klass != nullptr ? klass->GetField(name) : nullptr;
    return field != nullptr ? field->offset : -1;
}

void StoreVector(unsigned char* at, const Vector2f& value)
{
    const float pair[2] = {value.x, value.y};
    std::memcpy(at, pair, sizeof pair);
}

// References go in as counted references, one field at a time.
void StoreReference(unsigned char* at, Object* object)
{
    *reinterpret_cast<managed::Ref<System::Object>*>(at) = GetOrCreateScriptWrapper(object);
}

struct Layout
{
    int32_t rigidbody, collider, contacts, relativeVelocity;
    int32_t point, normal, pointCollider, otherCollider;
    bool Valid() const
    {
        return rigidbody >= 0 && collider >= 0 && contacts >= 0 && relativeVelocity >= 0 && point >= 0 &&
               normal >= 0 && pointCollider >= 0 && otherCollider >= 0;
    }
};
} // namespace

ScriptingEngineObject* ConvertCollision2DRecordToScripting(const Collision2DRecord* record)
{
    ScriptingManager* manager = GetScriptingManager();
    if (record == nullptr || manager == nullptr)
        return nullptr;
    ScriptingClassPtr collisionClass = manager->GetCommonClasses().collision2D;
    ScriptingClassPtr pointClass = manager->GetCommonClasses().contactPoint2D;
    if (collisionClass == nullptr || pointClass == nullptr || pointClass->ElementSize() != kContactPointSize)
        return nullptr;
    const int32_t header = static_cast<int32_t>(managed::kObjectHeaderSize);
    const Layout layout{OffsetOf(collisionClass, "m_Rigidbody"),   OffsetOf(collisionClass, "m_Collider"),
                        OffsetOf(collisionClass, "m_Contacts"),    OffsetOf(collisionClass, "m_RelativeVelocity"),
                        OffsetOf(pointClass, "m_Point") - header,  OffsetOf(pointClass, "m_Normal") - header,
                        OffsetOf(pointClass, "m_Collider") - header, OffsetOf(pointClass, "m_OtherCollider") - header};
    if (!layout.Valid())
        return nullptr;

    // Seen from A's side the other party is B, and the normal and relative velocity turn round.
    const bool fromA = record->swap;
    Rigidbody2D* otherBody = fromA ? record->rigidbodyB : record->rigidbodyA;
    Collider2D* other = fromA ? record->colliderB : record->colliderA;
    Collider2D* own = fromA ? record->colliderA : record->colliderB;
    const float sign = fromA ? -1.0f : 1.0f;
    const Vector2f normal(sign * record->normal.x, sign * record->normal.y);
    const Vector2f relative(sign * record->relativeVelocity.x, sign * record->relativeVelocity.y);
    const int32_t count = record->pointCount < 0 ? 0 : (record->pointCount > 2 ? 2 : record->pointCount);

    managed::Ref<System::Array> contacts = managed::NewArray(pointClass, count);
    ScriptingObjectRef collision = NewScriptingObject(collisionClass);
    if (contacts == nullptr || collision == nullptr)
        return nullptr;
    for (int32_t i = 0; i < count; i++)
    {
        unsigned char* element = static_cast<unsigned char*>(contacts->ElementAddress(i));
        StoreVector(element + layout.point, record->points[i]);
        StoreVector(element + layout.normal, normal);
        StoreReference(element + layout.pointCollider, other);
        StoreReference(element + layout.otherCollider, own);
    }
    unsigned char* object = reinterpret_cast<unsigned char*>(collision.Get());
    StoreReference(object + layout.rigidbody, otherBody);
    StoreReference(object + layout.collider, other);
    *reinterpret_cast<managed::Ref<System::Object>*>(object + layout.contacts) = contacts.Get();
    StoreVector(object + layout.relativeVelocity, relative);
    Held() = collision;
    return reinterpret_cast<ScriptingEngineObject*>(collision.Get());
}

void ReleaseConvertedCollision2D() { Held() = nullptr; }

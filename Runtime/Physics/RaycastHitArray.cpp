#include "Runtime/Physics/RaycastHitArray.h"

#include <cstddef>
#include <cstring>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr size_t kColliderOffset = offsetof(RaycastHit, collider);
static_assert(kColliderOffset == 40, "the collider is the hit record's last field");
} // namespace

ScriptingObjectRef RaycastHitsToArray(const std::vector<RaycastHit>& hits, ScriptingClassPtr hitClass)
{
    if (hitClass == nullptr || hitClass->ElementSize() != sizeof(RaycastHit))
    {
        ErrorString("RaycastHitsToArray: the script hit structure is missing or not 48 bytes");
        return nullptr;
    }
    managed::Ref<System::Array> array = managed::NewArray(hitClass, static_cast<int32_t>(hits.size()));
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < hits.size(); i++)
    {
        unsigned char* element = static_cast<unsigned char*>(array->ElementAddress(static_cast<int32_t>(i)));
        memcpy(element, &hits[i], kColliderOffset);
        ScriptingObjectPtr wrapper = GetOrCreateScriptWrapper(hits[i].collider);
        *reinterpret_cast<managed::Ref<System::Object>*>(element + kColliderOffset) = wrapper;
    }
    return ScriptingObjectRef(std::move(array));
}

ScriptingObjectRef RaycastHitsToArray(const std::vector<RaycastHit>& hits)
{
    ScriptingManager* manager = GetScriptingManager();
    return RaycastHitsToArray(hits, manager != nullptr ? manager->GetCommonClasses().raycastHit : nullptr);
}

#include "Runtime/Objects/Object.h"

#include <atomic>

#include "Runtime/Objects/ScriptingWrapper.h"
#include "Runtime/Objects/WrapperChanges.h"
#include "Runtime/Objects/SubsystemSlots.h"

namespace
{
bool s_ImmediateDestroyBlocked = false;
uint8_t s_IsScenePlaying = 1;
} // namespace

Object::Object(MemLabelId label)
    : m_InstanceID(0), m_Flags(static_cast<uint32_t>(label) & kMemLabelMask), m_EventIndex(nullptr),
      m_ScriptingGCHandle(0), m_ScriptingObject(nullptr)
{
    // The heap-block flag stays clear: no allocator reports a block address for objects here.
}

Object::~Object()
{
    if (m_ScriptingObject != nullptr)
        SetCachedScriptingObject(nullptr);
}

void Object::RegisterClassRecord()
{
    RegisterClass(kClassID, -1, GetClassStringStatic(), static_cast<int32_t>(sizeof(Object)), nullptr, kIsAbstract);
}

void Object::SetHideFlags(uint32_t flags)
{
    m_Flags = (m_Flags & ~kHideFlagsMask) | ((flags & 0xFu) << kHideFlagsShift);
}

// Object has no serialized fields: its transfer operations do nothing.
void Object::TransferWrite(BinaryWriteTransfer&) {}
void Object::TransferRead(BinaryReadTransfer&) {}
void Object::TransferRemap(RemapTransfer&) {}
void Object::TransferTypeTree(TypeTreeTransfer&) {}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Flags |= kPersistentFlag;
    else
        m_Flags &= ~kPersistentFlag;
}

void Object::SetCachedClassID(int32_t classID)
{
    uint32_t bits = static_cast<uint32_t>(classID) & kClassIDBitsMask;
    m_Flags = (m_Flags & ~(kClassIDBitsMask << kClassIDShift)) | (bits << kClassIDShift);
}

const char* Object::GetClassName() const { return ClassNameOfID(GetCachedClassID()); }

namespace
{
std::atomic<uint64_t> s_WrapperChanges{0};
} // namespace

uint64_t ObjectWrapperChangeCount() { return s_WrapperChanges.load(std::memory_order_relaxed); }

void Object::SetCachedScriptingObject(ScriptingEngineObject* wrapper)
{
    if (m_ScriptingObject != nullptr && wrapper != m_ScriptingObject)
        s_WrapperChanges.fetch_add(1, std::memory_order_relaxed);
    if (wrapper != nullptr)
    {
        // Replacing a wrapper must not leak the handle of the previous one.
        CallFreeScriptingHandle(m_ScriptingGCHandle);
        m_ScriptingGCHandle = CallCreatePinnedScriptingHandle(wrapper);
        m_ScriptingObject = wrapper;
        return;
    }
    if (m_ScriptingObject == nullptr)
        return;
    m_ScriptingObject->m_CachedPtr = nullptr;
    CallFreeScriptingHandle(m_ScriptingGCHandle);
    m_ScriptingGCHandle = 0;
    m_ScriptingObject = nullptr;
}

void SetImmediateDestroyBlocked(bool blocked) { s_ImmediateDestroyBlocked = blocked; }
bool GetImmediateDestroyBlocked() { return s_ImmediateDestroyBlocked; }
bool IsScenePlaying() { return s_IsScenePlaying != 0; }
void SetIsScenePlaying(bool playing) { s_IsScenePlaying = playing ? 1 : 0; }

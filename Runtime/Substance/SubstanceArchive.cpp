#include "Runtime/Substance/SubstanceArchive.h"

#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Substance/SubstanceSystem.h"
#include "Runtime/Utilities/Log.h"

SubstanceArchive::~SubstanceArchive()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
    {
        EndObjectCreationLock();
        system->ForgetArchive(this);
        BeginObjectCreationLock();
    }
    for (auto& [name, block] : m_LinkedData)
        FreeWithLabel(block.data, kMemSubstance);
    m_LinkedData.clear();
    m_PushedPrototypes.clear();
}

bool SubstanceArchive::SaveLinkedData(const std::string& prototypeName, const void* data, size_t byteCount)
{
    if (HasLinkedData(prototypeName))
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    void* block = MallocWithLabel(byteCount == 0 ? 1 : byteCount, 32, kMemSubstance, 0, __FILE__, __LINE__);
    if (block == nullptr)
    {
        WarningString("Could not allocate memory for a Substance package linked data");
        return false;
    }
    if (byteCount != 0)
        std::memcpy(block, data, byteCount);
    m_LinkedData[prototypeName] = {block, byteCount};
    return true;
}

IMPLEMENT_OBJECT_CLASS(SubstanceArchive)
IMPLEMENT_OBJECT_SERIALIZE(SubstanceArchive)

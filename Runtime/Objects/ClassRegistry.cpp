// The class registry: one record per class ID in the fixed space 0-235, the name table, the
// registered-class set and the derivation matrix, plus the class callback table.
#include <cstdio>
#include <cstring>
#include <map>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/ObjectInternal.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int32_t kClassCount = Object::kClassIDCount;
constexpr size_t kMatrixBits = static_cast<size_t>(kClassCount) * kClassCount;
constexpr size_t kMatrixWords = (kMatrixBits + 63) / 64; // 871
constexpr size_t kSetWords = (kClassCount + 63) / 64;

struct CStringLess
{
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};
typedef std::map<const char*, int32_t, CStringLess,
                 StlAllocator<std::pair<const char* const, int32_t>, kMemBaseObject>>
    ClassIDsByName;

struct ClassCallbacks
{
    ClassCallbackFunction registerClass;
    ClassCallbackFunction initialize;
    ClassCallbackFunction postInitialize;
    ClassCallbackFunction cleanup;
};

// Records by class ID; the array index is the class ID, so walking it is walking IDs in order.
ClassRecord* s_Records[kClassCount];
ClassIDsByName* s_ClassIDsByName = nullptr;
uint64_t s_RegisteredClasses[kSetWords];
uint64_t s_DerivationMatrix[kMatrixWords];
ClassCallbacks s_ClassCallbacks[kClassCount];
int32_t s_ClassCallbackCount = 0; // entries in use: highest registered class ID + 1

bool IsValidClassID(int32_t classID) { return classID >= 0 && classID < kClassCount; }

bool TestBit(const uint64_t* words, size_t bit) { return ((words[bit >> 6] >> (bit & 63)) & 1u) != 0; }
void SetBit(uint64_t* words, size_t bit) { words[bit >> 6] |= uint64_t(1) << (bit & 63); }

void LogClassIDOutOfRange(const char* what, int32_t classID)
{
    char message[160];
    snprintf(message, sizeof(message), "%s: class ID %d is outside the class ID range 0-%d", what, classID,
             kClassCount - 1);
    ErrorString(message);
}

void FreeClassRecords()
{
    for (ClassRecord*& record : s_Records)
    {
        if (record == nullptr)
            continue;
        ORVEL_FREE(kMemPermanent, const_cast<char*>(record->name));
        ORVEL_FREE(kMemPermanent, record);
        record = nullptr;
    }
}

void CreateClassRegistry()
{
    FreeClassRecords();
    s_ClassIDsByName = ORVEL_NEW(ClassIDsByName, kMemBaseObject)();
    memset(s_RegisteredClasses, 0, sizeof(s_RegisteredClasses));
    memset(s_DerivationMatrix, 0, sizeof(s_DerivationMatrix));
    CreateInstanceIDMap();
}

void DestroyClassRegistry()
{
    DestroyInstanceIDMap();
    ORVEL_DELETE(s_ClassIDsByName, kMemBaseObject);
    s_ClassIDsByName = nullptr;
    FreeClassRecords();
    memset(s_RegisteredClasses, 0, sizeof(s_RegisteredClasses));
    memset(s_DerivationMatrix, 0, sizeof(s_DerivationMatrix));
}
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(CreateClassRegistry, DestroyClassRegistry, 0);

void BuildDerivationMatrix()
{
    memset(s_RegisteredClasses, 0, sizeof(s_RegisteredClasses));
    memset(s_DerivationMatrix, 0, sizeof(s_DerivationMatrix));
    for (int32_t derived = 0; derived < kClassCount; derived++)
    {
        if (s_Records[derived] == nullptr)
            continue;
        SetBit(s_RegisteredClasses, static_cast<size_t>(derived));
        // Base links only point at records registered earlier, so the walk ends.
        for (const ClassRecord* base = s_Records[derived]; base != nullptr; base = base->base)
            SetBit(s_DerivationMatrix, static_cast<size_t>(base->classID) + static_cast<size_t>(kClassCount) * derived);
    }
}
} // namespace

bool Object::RegisterClass(int32_t classID, int32_t baseClassID, const char* name, int32_t instanceSize,
                           ObjectFactoryFunction factory, bool isAbstract)
{
    if (!IsValidClassID(classID))
    {
        LogClassIDOutOfRange("RegisterClass", classID);
        return false;
    }
    if (name == nullptr || s_ClassIDsByName == nullptr)
    {
        ErrorString("RegisterClass: the class registry is not initialised or the class has no name");
        return false;
    }
    if (s_Records[classID] != nullptr)
        return true;

    size_t nameLength = strlen(name);
    char* nameCopy = static_cast<char*>(ORVEL_MALLOC(kMemPermanent, nameLength + 1));
    memcpy(nameCopy, name, nameLength + 1);

    ClassRecord* record = static_cast<ClassRecord*>(ORVEL_MALLOC(kMemPermanent, sizeof(ClassRecord)));
    record->base = IsValidClassID(baseClassID) ? s_Records[baseClassID] : nullptr;
    record->factory = factory;
    record->classID = classID;
    record->name = nameCopy;
    record->instanceSize = instanceSize;
    record->isAbstract = isAbstract;
    s_Records[classID] = record;
    s_ClassIDsByName->emplace(nameCopy, classID);
    return true;
}

const ClassRecord* Object::GetClassRecord(int32_t classID)
{
    return IsValidClassID(classID) ? s_Records[classID] : nullptr;
}

bool Object::IsDerivedFrom(int32_t derivedClassID, int32_t baseClassID)
{
    if (!IsValidClassID(derivedClassID) || !IsValidClassID(baseClassID))
        return false;
    return TestBit(s_DerivationMatrix,
                   static_cast<size_t>(baseClassID) + static_cast<size_t>(kClassCount) * derivedClassID);
}

int32_t Object::ClassIDOfName(const char* name)
{
    if (name == nullptr || s_ClassIDsByName == nullptr)
        return -1;
    auto found = s_ClassIDsByName->find(name);
    return found != s_ClassIDsByName->end() ? found->second : -1;
}

const char* Object::ClassNameOfID(int32_t classID)
{
    const ClassRecord* record = GetClassRecord(classID);
    return record != nullptr ? record->name : "";
}

int32_t Object::GetBaseClassID(int32_t classID)
{
    const ClassRecord* record = GetClassRecord(classID);
    return (record != nullptr && record->base != nullptr) ? record->base->classID : 0;
}

void Object::ListDerivedClasses(int32_t baseClassID, std::vector<int32_t>& out, bool onlyNonAbstract)
{
    if (!IsValidClassID(baseClassID))
        return;
    for (int32_t classID = 0; classID < kClassCount; classID++)
    {
        if (!TestBit(s_RegisteredClasses, static_cast<size_t>(classID)) || !IsDerivedFrom(classID, baseClassID))
            continue;
        if (onlyNonAbstract && s_Records[classID]->isAbstract)
            continue;
        out.push_back(classID);
    }
}

void RegisterClassCallbacks(int32_t classID, ClassCallbackFunction registerClass, ClassCallbackFunction initialize,
                            ClassCallbackFunction postInitialize, ClassCallbackFunction cleanup)
{
    if (!IsValidClassID(classID))
    {
        LogClassIDOutOfRange("RegisterClassCallbacks", classID);
        return;
    }
    if (classID >= s_ClassCallbackCount)
        s_ClassCallbackCount = classID + 1;
    ClassCallbacks& entry = s_ClassCallbacks[classID];
    if (entry.registerClass != nullptr || entry.initialize != nullptr || entry.postInitialize != nullptr ||
        entry.cleanup != nullptr)
    {
        char message[128];
        snprintf(message, sizeof(message), "ClassID: %d is already registered. ClassID's have to be unique", classID);
        LogMessage(message, 0, "", __LINE__, LogModeError | LogModeFatal | LogModeCritical);
    }
    entry = ClassCallbacks{registerClass, initialize, postInitialize, cleanup};
}

void InitializeAllClasses()
{
    if (s_ClassIDsByName == nullptr)
    {
        ErrorString("InitializeAllClasses: the class registry is not initialised");
        return;
    }
    for (int32_t classID = 0; classID < s_ClassCallbackCount; classID++)
        if (s_ClassCallbacks[classID].registerClass != nullptr)
            s_ClassCallbacks[classID].registerClass();
    BuildDerivationMatrix();
}

void CallInitializeClassCallbacks()
{
    for (int32_t classID = 0; classID < s_ClassCallbackCount; classID++)
        if (s_ClassCallbacks[classID].initialize != nullptr)
            s_ClassCallbacks[classID].initialize();
}

void CallPostInitializeClassCallbacks()
{
    for (int32_t classID = 0; classID < s_ClassCallbackCount; classID++)
        if (s_ClassCallbacks[classID].postInitialize != nullptr)
            s_ClassCallbacks[classID].postInitialize();
}

void CallCleanupClassCallbacks()
{
    for (int32_t classID = 0; classID < s_ClassCallbackCount; classID++)
        if (s_ClassCallbacks[classID].cleanup != nullptr)
            s_ClassCallbacks[classID].cleanup();
    memset(s_ClassCallbacks, 0, sizeof(s_ClassCallbacks));
    s_ClassCallbackCount = 0;
}

#include "Runtime/GfxDevice/FastPropertyName.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Threads/Mutex.h"

#include <cstring>
#include <map>
#include <zlib.h>

namespace Vitrail
{
namespace
{
struct NameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
using NameTable = std::map<const char*, int32_t, NameLess>;

// Names are interned on the loading thread (materials) as well as the main thread, so interning and the
// reverse lookups take one lock. Drawing compares ids and never takes it.
Mutex gNamesMutex;
NameTable* gNames = nullptr;
int32_t gNextOrdinaryId = 0; // never reset, not even by Cleanup

char* CopyName(const char* name)
{
    size_t size = std::strlen(name) + 1;
    char* copy = static_cast<char*>(ORVEL_MALLOC(kMemShader, size));
    std::memcpy(copy, name, size);
    return copy;
}

void InsertBuiltinName(const char* name, int32_t id, void* user)
{
    NameTable& table = *static_cast<NameTable*>(user);
    if (table.find(name) == table.end())
        table.emplace(CopyName(name), id);
}

NameTable& GetTableLocked()
{
    if (gNames == nullptr)
    {
        gNames = ORVEL_NEW(NameTable, kMemShader)();
        FillBuiltinPropertyNameTables(InsertBuiltinName, gNames);
    }
    return *gNames;
}
} // namespace

void FastPropertyName::Init(const char* name)
{
    if (name == nullptr)
    {
        index = -1;
        return;
    }
    Mutex::AutoLock lock(gNamesMutex);
    NameTable& table = GetTableLocked();
    NameTable::iterator found = table.find(name);
    if (found != table.end())
    {
        index = found->second;
        return;
    }
    int32_t id = GetBuiltinPropertyId(name);
    if (id == -1)
        id = gNextOrdinaryId++;
    table.emplace(CopyName(name), id);
    index = id;
}

const char* FastPropertyName::GetName() const
{
    if (index == -1)
        return "<noninit>";
    const uint32_t kind = uint32_t(index) & 0xC0000000u;
    const int slot = BuiltinIndex();
    const char* builtin = nullptr;
    if (kind == kBuiltinMatrixIdBit)
        builtin = slot < kBuiltinMatrixCount ? BuiltinShaderParams::MatrixName(slot) : nullptr;
    else if (kind == kBuiltinTextureIdBit)
        builtin = slot < kBuiltinTextureCount ? BuiltinShaderParams::TextureName(slot) : nullptr;
    else if (kind == kBuiltinVectorIdBit)
        builtin = slot < kBuiltinVectorCount ? BuiltinShaderParams::VectorName(slot) : nullptr;
    if (kind != 0)
        return builtin != nullptr ? builtin : "<noninit>";

    Mutex::AutoLock lock(gNamesMutex);
    if (gNames != nullptr)
        for (const auto& entry : *gNames)
            if (entry.second == index)
                return entry.first;
    return "<noninit>";
}

uint32_t FastPropertyName::HashName(const char* name)
{
    if (name == nullptr)
        name = "";
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(name), uInt(std::strlen(name)));
    return uint32_t(crc) & 0x0FFFFFFFu;
}

void FastPropertyName::InitFromHash(uint32_t hash)
{
    index = -1;
    Mutex::AutoLock lock(gNamesMutex);
    if (gNames == nullptr)
        return;
    for (const auto& entry : *gNames)
        if (HashName(entry.first) == hash)
            index = entry.second;
}

void FastPropertyName::Cleanup()
{
    Mutex::AutoLock lock(gNamesMutex);
    if (gNames != nullptr)
    {
        for (auto& entry : *gNames)
            ORVEL_FREE(kMemShader, const_cast<char*>(entry.first));
        ORVEL_DELETE(gNames, kMemShader);
        gNames = nullptr;
    }
    BuiltinShaderParams::Shutdown();
}
} // namespace Vitrail

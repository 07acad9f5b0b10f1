#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

namespace
{
typedef std::vector<BuiltinParamAlias> BuiltinNameTable;
enum { kTableObjectMatrix, kTableObjectScale, kTableVector, kTableMatrix, kTableTexture, kTableCount };
BuiltinNameTable* gTables = nullptr;

void FillTable(BuiltinNameTable& table, const char* const* names, int count, const BuiltinParamAlias* aliases, int aliasCount)
{
    table.reserve(size_t(count + aliasCount));
    for (int i = 0; i < count; ++i)
        table.push_back({names[i], i});
    for (int i = 0; i < aliasCount; ++i)
        table.push_back(aliases[i]);
    std::sort(table.begin(), table.end(),
              [](const BuiltinParamAlias& a, const BuiltinParamAlias& b) { return strcmp(a.name, b.name) < 0; });
}

bool Find(int table, const char* name, int& index)
{
    if (name == nullptr)
        return false;
    BuiltinShaderParams::Init();
    for (const BuiltinParamAlias& entry : gTables[table])
        if (strcmp(entry.name, name) == 0)
        {
            index = entry.index;
            return true;
        }
    return false;
}

const char* NameAt(const char* const* names, int count, int index)
{
    return index >= 0 && index < count ? names[index] : nullptr;
}
} // namespace

void BuiltinShaderParams::Init()
{
    if (gTables != nullptr)
        return;
    gTables = new BuiltinNameTable[kTableCount];
    FillTable(gTables[kTableObjectMatrix], kObjectMatrixNames, kShaderInstanceMatCount, nullptr, 0);
    FillTable(gTables[kTableObjectScale], &kObjectScaleName, 1, nullptr, 0);
    FillTable(gTables[kTableVector], kVectorNames, kBuiltinVectorCount, kVectorAliases, kVectorAliasCount);
    FillTable(gTables[kTableMatrix], kMatrixNames, kBuiltinMatrixCount, kMatrixAliases, kMatrixAliasCount);
    FillTable(gTables[kTableTexture], kTextureNames, kBuiltinTextureCount, nullptr, 0);
}

void BuiltinShaderParams::Shutdown()
{
    delete[] gTables;
    gTables = nullptr;
}

bool BuiltinShaderParams::FindVector(const char* name, int& index) { return Find(kTableVector, name, index); }
bool BuiltinShaderParams::FindMatrix(const char* name, int& index) { return Find(kTableMatrix, name, index); }
bool BuiltinShaderParams::FindTexture(const char* name, int& index) { return Find(kTableTexture, name, index); }
bool BuiltinShaderParams::FindObjectMatrix(const char* name, int& index) { return Find(kTableObjectMatrix, name, index); }
bool BuiltinShaderParams::FindObjectScale(const char* name, int& index) { return Find(kTableObjectScale, name, index); }

const char* BuiltinShaderParams::VectorName(int index) { return NameAt(kVectorNames, kBuiltinVectorCount, index); }
const char* BuiltinShaderParams::MatrixName(int index) { return NameAt(kMatrixNames, kBuiltinMatrixCount, index); }
const char* BuiltinShaderParams::TextureName(int index) { return NameAt(kTextureNames, kBuiltinTextureCount, index); }
const char* BuiltinShaderParams::ObjectMatrixName(int index)
{
    return NameAt(kObjectMatrixNames, kShaderInstanceMatCount, index);
}

int32_t GetBuiltinPropertyId(const char* name)
{
    int index = 0;
    if (BuiltinShaderParams::FindVector(name, index))
        return int32_t(kBuiltinVectorIdBit | uint32_t(index));
    if (BuiltinShaderParams::FindMatrix(name, index))
        return int32_t(kBuiltinMatrixIdBit | uint32_t(index));
    if (BuiltinShaderParams::FindTexture(name, index))
        return int32_t(kBuiltinTextureIdBit | uint32_t(index));
    return -1;
}

void FillBuiltinPropertyNameTables(AddBuiltinPropertyName add, void* user)
{
    BuiltinShaderParams::Init();
    const struct { int table; uint32_t bit; } kinds[] = {
        {kTableVector, kBuiltinVectorIdBit}, {kTableMatrix, kBuiltinMatrixIdBit}, {kTableTexture, kBuiltinTextureIdBit}};
    for (const auto& kind : kinds)
        for (const BuiltinParamAlias& entry : gTables[kind.table])
            add(entry.name, int32_t(kind.bit | uint32_t(entry.index)), user);
}

bool BindObjectMatrixParam(BuiltinShaderParamIndices& table, const char* name, int location, int rows, int columns,
                           int bufferIndex)
{
    int index = 0;
    if (!BuiltinShaderParams::FindObjectMatrix(name, index))
        return false;
    table.matrices[index] = {location, uint16_t(rows), uint16_t(columns), bufferIndex};
    return true;
}

bool BindObjectScaleParam(BuiltinShaderParamIndices& table, const char* name, int location, int size, int bufferIndex)
{
    int index = 0;
    if (!BuiltinShaderParams::FindObjectScale(name, index))
        return false;
    table.objectScale = {location, uint16_t(size), bufferIndex};
    return true;
}

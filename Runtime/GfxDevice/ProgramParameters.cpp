#include "Runtime/GfxDevice/ProgramParameters.h"

#include <algorithm>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/SortedIntSet.h"

namespace
{
bool IsOrdinaryId(int32_t id) { return id != -1 && uint32_t(id) < 0x40000000u; }

void SortByNameId(std::vector<ValueParameter>& values)
{
    std::sort(values.begin(), values.end(),
              [](const ValueParameter& a, const ValueParameter& b) { return a.nameId < b.nameId; });
}
} // namespace

std::atomic<uint64_t> ProgramParameters::s_ChangeCount{1};

void UsedPropertyIds::Insert(int32_t id, int32_t bytes)
{
    if (SortedIntSet::Insert(ids, id).second)
        byteCount += bytes;
}

void ProgramParameters::AddValue(int location, int dataType, int rows, int columns, const char* name,
                                 int bufferIndex, int bytes, UsedPropertyIds* usedIds)
{
    if (bufferIndex >= int(m_ConstantBuffers.size()))
    {
        ErrorString("Shader parameter added to a constant buffer that does not exist");
        return;
    }
    ValueParameter param = {Vitrail::FastPropertyName(name).index, location, 1, dataType, uint8_t(rows),
                            uint8_t(columns)};
    if (bufferIndex < 0)
    {
        m_Values.push_back(param);
        m_HighestLocation = std::max(m_HighestLocation, location);
    }
    else
        m_ConstantBuffers[size_t(bufferIndex)].values.push_back(param);
    m_ValuesSize += bytes;
    MarkChanged();
    if (usedIds != nullptr && IsOrdinaryId(param.nameId))
        usedIds->Insert(param.nameId, bytes);
}

void ProgramParameters::AddVector(int location, int dataType, int columns, const char* name, int bufferIndex,
                                  UsedPropertyIds* usedIds)
{
    int bindIndex = bufferIndex >= 0 && bufferIndex < int(m_ConstantBuffers.size())
                        ? m_ConstantBuffers[size_t(bufferIndex)].bindIndex
                        : -1;
    if (BindObjectScaleParam(m_BuiltinIndices, name, location, columns, bindIndex))
        return;
    AddValue(location, dataType, 1, columns, name, bufferIndex, ValueParameterBytes(1, 1, columns), usedIds);
}

void ProgramParameters::AddMatrix(int location, int dataType, const char* name, int rows, int columns,
                                  int bufferIndex, UsedPropertyIds* usedIds)
{
    int bindIndex = bufferIndex >= 0 && bufferIndex < int(m_ConstantBuffers.size())
                        ? m_ConstantBuffers[size_t(bufferIndex)].bindIndex
                        : -1;
    if (BindObjectMatrixParam(m_BuiltinIndices, name, location, rows, columns, bindIndex))
        return;
    AddValue(location, dataType, rows, columns, name, bufferIndex, ValueParameterBytes(1, rows, columns), usedIds);
}

void ProgramParameters::AddTexture(int unit, int samplerUnit, const char* name, int dimension,
                                   UsedPropertyIds* usedIds)
{
    TextureParameter param = {Vitrail::FastPropertyName(name).index, unit, samplerUnit, dimension};
    m_Textures.push_back(param);
    m_ValuesSize += 88;
    MarkChanged();
    if (usedIds != nullptr && IsOrdinaryId(param.nameId))
        usedIds->Insert(param.nameId, 88);
}

void ProgramParameters::AddBuffer(int bindIndex, const char* name, UsedPropertyIds* usedIds)
{
    BufferParameter param = {Vitrail::FastPropertyName(name).index, bindIndex};
    m_Buffers.push_back(param);
    m_ValuesSize += 8;
    MarkChanged();
    if (usedIds != nullptr && IsOrdinaryId(param.nameId))
        usedIds->Insert(param.nameId, 8);
}

int ProgramParameters::AddConstantBuffer(int bindIndex, int size)
{
    ConstantBuffer buffer;
    buffer.bindIndex = bindIndex;
    buffer.size = size;
    m_ConstantBuffers.push_back(std::move(buffer));
    MarkChanged();
    return int(m_ConstantBuffers.size()) - 1;
}

void ProgramParameters::Finalize()
{
    if (m_State != kStateChanged)
        return;
    m_Lookup.clear();
    auto append = [this](std::vector<ValueParameter>& values, uint64_t table) {
        SortByNameId(values);
        for (size_t i = 0; i < values.size(); ++i)
            m_Lookup.push_back(uint64_t(uint32_t(values[i].nameId)) | table << 32 | uint64_t(i) << 48);
    };
    append(m_Values, 0xFFFF);
    for (size_t b = 0; b < m_ConstantBuffers.size(); ++b)
        append(m_ConstantBuffers[b].values, b);
    std::sort(m_Lookup.begin(), m_Lookup.end(),
              [](uint64_t a, uint64_t b) { return int32_t(uint32_t(a)) < int32_t(uint32_t(b)); });
    m_State = kStateFinalized;
}

const ValueParameter* ProgramParameters::FindValue(int32_t nameId, int* outBufferIndex)
{
    Finalize();
    for (uint64_t entry : m_Lookup)
    {
        if (int32_t(uint32_t(entry)) != nameId)
            continue;
        size_t table = size_t(entry >> 32) & 0xFFFF;
        size_t index = size_t(entry >> 48);
        if (outBufferIndex != nullptr)
            *outBufferIndex = table == 0xFFFF ? -1 : int(table);
        return table == 0xFFFF ? &m_Values[index] : &m_ConstantBuffers[table].values[index];
    }
    if (outBufferIndex != nullptr)
        *outBufferIndex = -1;
    return nullptr;
}

const TextureParameter* ProgramParameters::FindTexture(int32_t nameId, int dimension) const
{
    for (const TextureParameter& param : m_Textures)
        if (param.nameId == nameId && param.dimension == dimension)
            return &param;
    return nullptr;
}

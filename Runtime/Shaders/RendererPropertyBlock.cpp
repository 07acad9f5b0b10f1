#include "Runtime/Shaders/RendererPropertyBlock.h"

#include <cstring>
#include <utility>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char kShapeMismatchMessage[] = "The material property is different from already stored property.";

uint32_t FloatWord(float value)
{
    uint32_t word;
    memcpy(&word, &value, sizeof(word));
    return word;
}

uint64_t WordCount(const RendererPropertyRecord& record)
{
    return uint64_t(record.rows) * record.columns * uint64_t(record.arraySize < 0 ? 0 : record.arraySize);
}
} // namespace

RendererPropertyBlock::RendererPropertyBlock() : m_Properties(kMemShader), m_Values(kMemShader) {}

RendererPropertyBlock::RendererPropertyBlock(const RendererPropertyBlockView& view) : RendererPropertyBlock()
{
    if (view.recordCount == 0)
        return;
    if (view.records == nullptr || (view.valueCount != 0 && view.values == nullptr))
    {
        ErrorString("Renderer property block: records or values missing");
        return;
    }
    for (size_t i = 0; i < view.recordCount; ++i)
    {
        const RendererPropertyRecord& record = view.records[i];
        if (record.offset < 0 || record.arraySize < 0 || uint64_t(record.offset) + WordCount(record) > view.valueCount)
        {
            ErrorString("Renderer property block: a property's values lie outside the block");
            return;
        }
    }
    if (!m_Values.Assign(view.values, view.values + view.valueCount))
        return;
    // The stream owns the records and outlives the block; a change of a record takes a copy first (and
    // appending copies storage the array does not own before it grows).
    m_Properties.AssignExternal(const_cast<RendererPropertyRecord*>(view.records), view.recordCount);
}

void RendererPropertyBlock::Clear()
{
    m_Properties.Clear();
    m_Values.Clear();
}

RendererPropertyBlockView RendererPropertyBlock::GetView() const
{
    RendererPropertyBlockView view;
    view.records = m_Properties.Data();
    view.recordCount = m_Properties.Size();
    view.values = m_Values.Data();
    view.valueCount = m_Values.Size();
    return view;
}

uint32_t* RendererPropertyBlock::AppendRecord(int id, int rows, int columns, int arraySize, int textureDimension)
{
    if (rows < 1 || rows > 255 || columns < 1 || columns > 255 || arraySize < 1)
    {
        ErrorString("Renderer property block: a property of an impossible shape is refused");
        return nullptr;
    }
    const uint64_t words = uint64_t(rows) * uint64_t(columns) * uint64_t(arraySize);
    const uint64_t offset = m_Values.Size();
    if (offset + words > uint64_t(INT32_MAX))
    {
        ErrorString("Renderer property block: too many values");
        return nullptr;
    }
    RendererPropertyRecord record;
    record.name = id;
    record.rows = uint8_t(rows);
    record.columns = uint8_t(columns);
    record.textureDimension = uint8_t(textureDimension);
    record.arraySize = arraySize;
    record.offset = int32_t(offset);
    if (!m_Values.ResizeInitialized(size_t(offset + words), 0u, true))
        return nullptr;
    if (!m_Properties.PushBack(record))
    {
        m_Values.ResizeUninitialized(size_t(offset));
        return nullptr;
    }
    return m_Values.Data() + offset;
}

void RendererPropertyBlock::AddProperty(int id, const float* data, int rows, int columns, int arraySize)
{
    uint32_t* words = AppendRecord(id, rows, columns, arraySize, 0);
    if (words != nullptr)
        memcpy(words, data, size_t(rows) * size_t(columns) * size_t(arraySize) * sizeof(uint32_t));
}

void RendererPropertyBlock::AddColor(int id, const ColorRGBAf& color)
{
    float values[4] = {color.r, color.g, color.b, color.a};
    if (IsLinearColorSpace())
    {
        for (int i = 0; i < 3; ++i)
            values[i] = SRGBToLinear(values[i]);
    }
    AddProperty(id, values, 1, 4, 1);
}

void RendererPropertyBlock::AddTexture(int id, int dimension, TextureID texture)
{
    uint32_t* words = AppendRecord(id, 1, 1, 1, dimension);
    if (words != nullptr)
        words[0] = texture;
}

RendererPropertyRecord* RendererPropertyBlock::FindRecord(int id)
{
    for (RendererPropertyRecord& record : m_Properties)
    {
        if (record.name == id)
            return &record;
    }
    return nullptr;
}

const RendererPropertyRecord* RendererPropertyBlock::FindRecord(int id) const
{
    return const_cast<RendererPropertyBlock*>(this)->FindRecord(id);
}

void RendererPropertyBlock::SetTexture(int id, int dimension, TextureID texture)
{
    RendererPropertyRecord* record = FindRecord(id);
    if (record == nullptr)
    {
        AddTexture(id, dimension, texture);
        return;
    }
    if (record->rows != 1 || record->columns != 1 || record->arraySize != 1)
    {
        ErrorString(kShapeMismatchMessage);
        return;
    }
    if (!m_Properties.OwnsData())
    {
        const size_t index = size_t(record - m_Properties.Data());
        DynamicArray<RendererPropertyRecord> owned(m_Properties);
        if (owned.Size() != m_Properties.Size())
            return; // out of memory, reported by the allocator
        m_Properties = std::move(owned);
        record = &m_Properties[index];
    }
    m_Values[size_t(record->offset)] = texture;
    record->textureDimension = uint8_t(dimension);
}

void RendererPropertyBlock::SetVector(int id, const float vector[4])
{
    const RendererPropertyRecord* record = FindRecord(id);
    if (record == nullptr)
    {
        AddVector(id, vector);
        return;
    }
    if (record->rows != 1 || record->columns != 4 || record->arraySize != 1)
    {
        ErrorString(kShapeMismatchMessage);
        return;
    }
    memcpy(m_Values.Data() + record->offset, vector, 4 * sizeof(uint32_t));
}

void RendererPropertyBlock::SetComponent(int id, int columns, int component, float value)
{
    // Component numbers come from animation data: one outside the record would write into the next one.
    if (columns < 1 || columns > 4 || component < 0 || component >= columns)
    {
        ErrorString("Renderer property block: a component outside the property is refused");
        return;
    }
    const RendererPropertyRecord* record = FindRecord(id);
    if (record == nullptr)
    {
        uint32_t* words = AppendRecord(id, 1, columns, 1, 0);
        if (words != nullptr)
            words[component] = FloatWord(value);
        return;
    }
    if (record->rows != 1 || record->columns != columns || record->arraySize != 1)
    {
        ErrorString(kShapeMismatchMessage);
        return;
    }
    m_Values[size_t(record->offset + component)] = FloatWord(value);
}

void RendererPropertyBlock::SetColorComponent(int id, int columns, int component, float value)
{
    if (IsLinearColorSpace())
        value = SRGBToLinear(value);
    SetComponent(id, columns, component, value);
}

const float* RendererPropertyBlock::Find(int id, int rows, int columns) const
{
    for (const RendererPropertyRecord& record : m_Properties)
    {
        if (record.name == id && record.rows == rows && record.columns == columns)
            return reinterpret_cast<const float*>(m_Values.Data() + record.offset);
    }
    return nullptr;
}

bool RendererPropertyBlock::GetColor(int id, ColorRGBAf& color) const
{
    const float* words = FindVector(id);
    if (words == nullptr)
        return false;
    color = ColorRGBAf(words[0], words[1], words[2], words[3]);
    if (IsLinearColorSpace())
    {
        color = LinearToSRGB(color);
    }
    return true;
}

#pragma once
// The shader properties one renderer overrides for itself, applied by the device after the material's sheet:
// a list of typed records in insertion order and the 32-bit value words they point into. Append operations
// always add a record (one id may then appear several times); set operations update the first record with
// the id, else append; lookups take the first record whose id and shape match.
#include <cstdint>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/DynamicArray.h"

struct ColorRGBAf;

class RendererPropertyBlock
{
public:
    RendererPropertyBlock();
    // A block over records and values that arrive from the threaded device's command stream: the records are
    // referred to, not owned (the stream keeps them); the values are copied. A record whose words lie outside
    // the values makes the block empty, with an error.
    explicit RendererPropertyBlock(const RendererPropertyBlockView& view);

    void Clear();
    bool IsEmpty() const { return m_Properties.Empty(); }

    // Appends a record of rows x columns x arraySize words copied from data.
    void AddProperty(int id, const float* data, int rows, int columns, int arraySize);
    void AddFloat(int id, float value) { AddProperty(id, &value, 1, 1, 1); }
    void AddVector(int id, const float vector[4]) { AddProperty(id, vector, 1, 4, 1); }
    // In linear colour space r, g and b are stored converted to linear; alpha as it is.
    void AddColor(int id, const ColorRGBAf& color);
    void AddMatrix(int id, const float matrix[16]) { AddProperty(id, matrix, 4, 4, 1); }
    void AddTexture(int id, int dimension, TextureID texture);

    void SetTexture(int id, int dimension, TextureID texture);
    void SetVector(int id, const float vector[4]);
    // One word of a 1 x columns record (columns 1 to 4); a new record is zeros but for that word.
    void SetComponent(int id, int columns, int component, float value);
    void SetFloat(int id, float value) { SetComponent(id, 1, 0, value); }
    // Animated colours: in linear colour space the value is converted whatever the component, alpha included.
    void SetColorComponent(int id, int columns, int component, float value);

    // The first word of the first record with this id and shape, or null.
    const float* Find(int id, int rows, int columns) const;
    const float* FindFloat(int id) const { return Find(id, 1, 1); }
    const float* FindVector(int id) const { return Find(id, 1, 4); }
    // False when no 1 x 4 record holds the id; r, g and b are converted back to gamma in linear colour space.
    bool GetColor(int id, ColorRGBAf& color) const;

    const DynamicArray<RendererPropertyRecord>& GetProperties() const { return m_Properties; }
    const DynamicArray<uint32_t>& GetValues() const { return m_Values; }
    // The form GfxDevice::SetPerRendererProperties takes; valid while the block is unchanged.
    RendererPropertyBlockView GetView() const;

private:
    // The first record with the id, or null.
    RendererPropertyRecord* FindRecord(int id);
    const RendererPropertyRecord* FindRecord(int id) const;
    // Appends a record of the shape with its words zeroed; null when the shape is refused or memory is short.
    uint32_t* AppendRecord(int id, int rows, int columns, int arraySize, int textureDimension);

    DynamicArray<RendererPropertyRecord> m_Properties;
    DynamicArray<uint32_t> m_Values;
};

// The packed values buffer of a parameter table and the recorded bindings of display lists, read from the
// property sheets through the shader system's lookups.
#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/Math/Vector4.h"

using Vitrail::PropertySheet;
using Vitrail::PropertySource;

namespace
{
// Values from the global sheet, the device or nowhere are re-read at replay.
bool IsRecorded(PropertySource source)
{
    return source == Vitrail::kPropertySourceGlobal || source == Vitrail::kPropertySourceBuiltin ||
           source == Vitrail::kPropertySourceMissing;
}

void Record(std::vector<RecordedValueBinding>& list, int32_t nameId, PropertySource source, const void* value,
            const uint8_t* at, const uint8_t* bufferStart)
{
    if (!IsRecorded(source))
        return;
    list.push_back({nameId, source == Vitrail::kPropertySourceMissing ? nullptr : value, uint32_t(at - bufferStart)});
}

// The floats booked for a matrix or array parameter (after its count word).
int MatrixFloatCount(const ValueParameter& param) { return (ValueParameterBytes(param) - 4) / 4; }

uint8_t* WriteValue(const ValueParameter& param, const PropertySheet* sheet, uint8_t* out,
                    const uint8_t* bufferStart, RecordedBindingSet* recorded)
{
    PropertySource source;
    if (param.rows == 1 && param.arraySize < 2)
    {
        float vector[4] = {0, 0, 0, 0};
        if (param.columns == 1)
        {
            const float* value = GetPropertySheetLookups().findFloat(sheet, param.nameId, source);
            vector[0] = *value;
            if (recorded != nullptr)
                Record(recorded->floats, param.nameId, source, value, out, bufferStart);
        }
        else
        {
            const Vector4f* value = GetPropertySheetLookups().findVector(sheet, param.nameId, source);
            std::memcpy(vector, &value->x, sizeof(vector));
            if (recorded != nullptr)
                Record(recorded->vectors, param.nameId, source, value, out, bufferStart);
        }
        std::memcpy(out, vector, sizeof(vector));
        return out + sizeof(vector);
    }
    // Never more floats than ValueParameterBytes booked for this parameter.
    int count = 0;
    const float* values =
        GetPropertySheetLookups().findMatrix(sheet, param.nameId, MatrixFloatCount(param), count, source);
    if (recorded != nullptr)
        Record(recorded->matrices, param.nameId, source, values, out, bufferStart);
    const uint32_t n = uint32_t(std::max(0, count));
    std::memcpy(out, &n, sizeof(n));
    if (n > 0)
        std::memcpy(out + sizeof(n), values, size_t(n) * sizeof(float));
    return out + sizeof(n) + size_t(n) * sizeof(float);
}
} // namespace

int ValueParameterBytes(int arraySize, int rows, int columns)
{
    if (rows == 1 && arraySize < 2)
        return 16;
    const int64_t floats = std::max<int64_t>(16, int64_t(std::max(arraySize, 1)) * rows * columns);
    return int(4 + 4 * floats);
}

uint8_t* ProgramParameters::PrepareValues(const PropertySheet* sheet, uint8_t* out, const uint8_t* bufferStart,
                                          RecordedBindingSet* recorded, bool* outMissing)
{
    Finalize();
    if (bufferStart == nullptr)
        bufferStart = out;
    for (const ValueParameter& param : m_Values)
        out = WriteValue(param, sheet, out, bufferStart, recorded);
    for (const ConstantBuffer& buffer : m_ConstantBuffers)
        for (const ValueParameter& param : buffer.values)
            out = WriteValue(param, sheet, out, bufferStart, recorded);
    for (const TextureParameter& texture : m_Textures)
    {
        Vitrail::TextureStateRecord state;
        PropertySource source;
        const Vitrail::TexEnv* env =
            GetPropertySheetLookups().prepareTextureState(sheet, texture.nameId, texture.dimension, state, source);
        if (recorded != nullptr)
        {
            if (source == Vitrail::kPropertySourceMissing && outMissing != nullptr)
                *outMissing = true;
            if (IsRecorded(source))
                recorded->textures.push_back({texture.nameId, -1, env,
                                              texture.unit, uint32_t(out - bufferStart),
                                              RecordedTextureBinding::kTextureNotFromMaterial});
        }
        std::memcpy(out, &state, sizeof(state));
        out += sizeof(state);
    }
    for (const BufferParameter& buffer : m_Buffers)
    {
        PropertySource source;
        const uint64_t* handle = GetPropertySheetLookups().findBuffer(sheet, buffer.nameId, source);
        if (recorded != nullptr)
            Record(recorded->buffers, buffer.nameId, source, handle, out, bufferStart);
        std::memcpy(out, handle, sizeof(*handle));
        out += sizeof(*handle);
    }
    return out;
}

bool RecordTextureBinding(RecordedBindingSet* bindings, int textureId, int scaleOffsetId, int unit,
                          Vitrail::TextureStateRecord& state, const uint8_t* bufferStart, const PropertySheet* sheet)
{
    PropertySource textureSource, scaleOffsetSource = Vitrail::kPropertySourceUnset;
    const Vitrail::TexEnv* env = GetPropertySheetLookups().prepareTextureState(sheet, textureId, Vitrail::kTexEnvDimAny,
                                                                                state, textureSource);
    if (scaleOffsetId != -1)
        GetPropertySheetLookups().findVector(sheet, scaleOffsetId, scaleOffsetSource);
    uint32_t flags = 0;
    if (IsRecorded(textureSource))
        flags |= RecordedTextureBinding::kTextureNotFromMaterial;
    if (scaleOffsetId != -1 && IsRecorded(scaleOffsetSource))
        flags |= RecordedTextureBinding::kScaleOffsetNotFromMaterial;
    if (bindings != nullptr && flags != 0)
        bindings->textures.push_back({textureId, scaleOffsetId,
                                      env, unit,
                                      uint32_t(reinterpret_cast<const uint8_t*>(&state) - bufferStart), flags});
    return textureSource != Vitrail::kPropertySourceMissing;
}

void RecordFloatValue(RecordedBindingSet* bindings, const FloatOrProperty& value, float& out,
                      const uint8_t* bufferStart, const PropertySheet* sheet)
{
    if (value.property == -1)
    {
        out = value.constant;
        return;
    }
    PropertySource source;
    const float* found = GetPropertySheetLookups().findFloat(sheet, value.property, source);
    out = *found;
    if (bindings != nullptr)
        Record(bindings->floats, value.property, source, found, reinterpret_cast<const uint8_t*>(&out), bufferStart);
}

void RecordVectorValue(RecordedBindingSet* bindings, int vectorProperty, const FloatOrProperty components[4],
                       float out[4], const uint8_t* bufferStart, const PropertySheet* sheet)
{
    if (vectorProperty == -1)
    {
        for (int i = 0; i < 4; ++i)
            RecordFloatValue(bindings, components[i], out[i], bufferStart, sheet);
        return;
    }
    PropertySource source;
    const Vector4f* found = GetPropertySheetLookups().findVector(sheet, vectorProperty, source);
    std::memcpy(out, &found->x, 4 * sizeof(float));
    if (bindings != nullptr)
        Record(bindings->vectors, vectorProperty, source, found, reinterpret_cast<const uint8_t*>(out), bufferStart);
}

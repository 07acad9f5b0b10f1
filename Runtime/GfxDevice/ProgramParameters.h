#pragma once
// A GPU program's parameter table: which shader properties feed which program inputs (value parameters,
// textures, buffers, constant buffers) and where the program expects the per-object built-in matrices.
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

namespace Vitrail
{
class PropertySheet;
class TexEnv;
struct TextureStateRecord;
} // namespace Vitrail

// Data types of value parameters.
enum ShaderParamType { kShaderParamFloat = 0, kShaderParamInt = 1, kShaderParamBool = 2 };

struct ValueParameter
{
    int32_t nameId;
    int32_t location; // API location, or byte offset inside a constant buffer
    int32_t arraySize;
    int32_t dataType;
    uint8_t rows, columns;
};

struct TextureParameter
{
    int32_t nameId, unit, samplerUnit, dimension;
};

struct BufferParameter
{
    int32_t nameId, bindIndex;
};

struct ConstantBuffer
{
    int32_t bindIndex = 0; // the generated fixed-function programs store the property id of the block name
    std::vector<ValueParameter> values;
    int32_t size = 0;
    int32_t word = 0;
    int32_t nameId = -1; // the property id of the buffer's name, when built from a program record
};

// Bytes a value parameter takes in the packed values buffer: 16 for a single vector, else a count word and at
// least 16 floats (array size x rows x columns when larger). Bookkeeping and writer share this rule.
int ValueParameterBytes(int arraySize, int rows, int columns);
inline int ValueParameterBytes(const ValueParameter& param)
{
    return ValueParameterBytes(param.arraySize, param.rows, param.columns);
}

// Values a display list re-reads at replay: those that came from the global sheet, the device's built-in
// values or nowhere (source null); values of the material's own sheet are fixed in the recording.
struct RecordedValueBinding
{
    int32_t nameId;
    const void* source;
    uint32_t offset; // byte offset of the value in the packed buffer
};
struct RecordedTextureBinding
{
    enum { kTextureNotFromMaterial = 1, kScaleOffsetNotFromMaterial = 2 };
    int32_t textureId;
    int32_t scaleOffsetId;
    const Vitrail::TexEnv* source;
    int32_t unit;
    uint32_t offset;
    uint32_t flags;
};
struct RecordedBindingSet
{
    std::vector<RecordedValueBinding> floats, vectors, matrices, buffers;
    std::vector<RecordedTextureBinding> textures;
    uint8_t flag = 0;
};

// A fixed-function value: the constant, or the property's value when the id is not -1.
struct FloatOrProperty
{
    float constant;
    int32_t property;
};

// Fills the per-unit texture state from the sheet's environment of the texture property and records it when
// the texture or its scale-offset came from outside the material; false when the texture was found nowhere.
bool RecordTextureBinding(RecordedBindingSet* bindings, int textureId, int scaleOffsetId, int unit,
                          Vitrail::TextureStateRecord& state, const uint8_t* bufferStart,
                          const Vitrail::PropertySheet* sheet);
void RecordFloatValue(RecordedBindingSet* bindings, const FloatOrProperty& value, float& out,
                      const uint8_t* bufferStart, const Vitrail::PropertySheet* sheet);
// With vectorProperty other than -1 the four floats come from that vector property, else from four pairs.
void RecordVectorValue(RecordedBindingSet* bindings, int vectorProperty, const FloatOrProperty components[4],
                       float out[4], const uint8_t* bufferStart, const Vitrail::PropertySheet* sheet);

// The sorted ids (not built-in) a caller collects over several tables, with their byte count.
struct UsedPropertyIds
{
    std::vector<int32_t> ids;
    int32_t byteCount = 0;
    void Insert(int32_t id, int32_t bytes);
};

class ProgramParameters
{
public:
    enum { kStateChanged = 1, kStateFinalized = 2 };

    // bufferIndex -1 adds to the main table, otherwise to that constant buffer (which must exist).
    void AddVector(int location, int dataType, int columns, const char* name, int bufferIndex,
                   UsedPropertyIds* usedIds);
    void AddMatrix(int location, int dataType, const char* name, int rows, int columns, int bufferIndex,
                   UsedPropertyIds* usedIds);
    void AddTexture(int unit, int samplerUnit, const char* name, int dimension, UsedPropertyIds* usedIds);
    void AddBuffer(int bindIndex, const char* name, UsedPropertyIds* usedIds);
    // Appends a constant buffer and answers its index.
    int AddConstantBuffer(int bindIndex, int size);

    // Sorts the value parameters by name id and rebuilds the lookup list; does nothing when unchanged.
    void Finalize();
    // The value parameter of a name id (main table or a constant buffer, whose index goes to outBufferIndex,
    // -1 for the main table); null when absent. Finalizes first when the table changed.
    const ValueParameter* FindValue(int32_t nameId, int* outBufferIndex);
    const TextureParameter* FindTexture(int32_t nameId, int dimension) const;

    // Writes the packed values buffer for a sheet at out (which must hold GetValuesSize() bytes): the value
    // parameters of the main table and of each constant buffer, then the texture states, then the buffer
    // handles. With a recorded set, values from outside the material are recorded (offsets from bufferStart)
    // and a texture found nowhere sets outMissing. Answers the end of the written data.
    uint8_t* PrepareValues(const Vitrail::PropertySheet* sheet, uint8_t* out, const uint8_t* bufferStart,
                           RecordedBindingSet* recorded, bool* outMissing);

    const std::vector<ValueParameter>& GetValueParams() const { return m_Values; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_Textures; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_Buffers; }
    std::vector<ConstantBuffer>& GetConstantBuffers() { return m_ConstantBuffers; }
    const BuiltinShaderParamIndices& GetBuiltinIndices() const { return m_BuiltinIndices; }
    int GetValuesSize() const { return m_ValuesSize; }
    int GetState() const { return m_State; }
    // Moves on whenever any table of the process becomes changed: while it stays, no table has changed since.
    static uint64_t GetChangeCount() { return s_ChangeCount.load(std::memory_order_relaxed); }
    // The highest API location of any value parameter of the main table (matrices and arrays included);
    // -1 when there is none. The uniform value cache is sized from it.
    int GetHighestLocation() const { return m_HighestLocation; }

private:
    void AddValue(int location, int dataType, int rows, int columns, const char* name, int bufferIndex,
                  int bytes, UsedPropertyIds* usedIds);

    std::vector<ValueParameter> m_Values;
    std::vector<uint64_t> m_Lookup;
    std::vector<TextureParameter> m_Textures;
    std::vector<BufferParameter> m_Buffers;
    std::vector<ConstantBuffer> m_ConstantBuffers;
    BuiltinShaderParamIndices m_BuiltinIndices;
    int32_t m_ValuesSize = 0;
    int32_t m_State = 0;
    static std::atomic<uint64_t> s_ChangeCount;
    void MarkChanged()
    {
        m_State = kStateChanged;
        s_ChangeCount.fetch_add(1, std::memory_order_relaxed);
    }
    int32_t m_HighestLocation = -1;
};

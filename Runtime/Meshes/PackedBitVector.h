#pragma once
// Values quantised into a bit stream, least significant bit first: floats scaled into [start, start + range]
// with a chosen number of bits, integers with as many bits as their largest value needs, and unit
// quaternions in 32 bits each. Compressed meshes and compressed rotation curves are made of these.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Quaternionf;

class PackedBitVector
{
public:
    // The three stored forms share the type name; each has its own fields.
    enum Form
    {
        kFloatForm,
        kIntForm,
        kQuaternionForm,
    };

    // chunkCount chunks of valuesPerChunk floats, chunk c at strideBytes x c bytes from source. With
    // adjustBitSize the bits follow the range: + ceil(log2(range)), kept within 0..32.
    void PackFloats(const float* source, uint32_t valuesPerChunk, uint32_t strideBytes, uint32_t chunkCount,
                    int bitSize, bool adjustBitSize);
    // chunkCount chunks from item startItem on; -1 unpacks m_NumItems / valuesPerChunk chunks. The caller
    // makes sure the items exist (FitsItems).
    void UnpackFloats(float* destination, uint32_t valuesPerChunk, uint32_t strideBytes, uint32_t startItem,
                      int chunkCount) const;
    void PackInts(const uint32_t* values, uint32_t count);
    void PackInts(const uint16_t* values, uint32_t count);
    void UnpackInts(uint32_t* destination) const;
    void UnpackInts(uint16_t* destination) const;
    void PackQuaternions(const Quaternionf* quaternions, uint32_t count);
    void UnpackQuaternions(Quaternionf* destination) const;

    uint32_t GetNumItems() const { return m_NumItems; }
    bool IsEmpty() const { return m_NumItems == 0; }
    void Clear();

    // Whether the stored fields describe a readable stream of this form: bit size at most 32 and the bytes
    // for every item present (sizes in 64 bits). Read data is checked with this before it is unpacked.
    bool IsConsistent(Form form) const;

    template <class TransferFunction>
    void TransferForm(TransferFunction& transfer, Form form);

    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;
};

// How a packed vector field is stored: the vector and the form it takes in the stored record.
template <PackedBitVector::Form F>
struct PackedBitVectorField
{
    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool kMightContainPPtr = false;
    PackedBitVector* vector;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        vector->TransferForm(transfer, F);
    }
};

template <PackedBitVector::Form F, class TransferFunction>
void TransferPackedBitVector(TransferFunction& transfer, PackedBitVector& vector, const char* name, uint32_t metaFlags = 0)
{
    PackedBitVectorField<F> field{&vector};
    transfer.Transfer(field, name, metaFlags);
}

template <class TransferFunction>
void PackedBitVector::TransferForm(TransferFunction& transfer, Form form)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    if (form == kFloatForm)
    {
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
    }
    transfer.Transfer(m_Data, "m_Data");
    transfer.Align();
    if (form != kQuaternionForm)
    {
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
    else
        m_BitSize = 32;
}

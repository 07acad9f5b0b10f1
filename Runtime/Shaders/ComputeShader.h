#pragma once
// A compute shader asset: precompiled kernels, each with its byte code and the bind points of the constant
// buffers, textures, samplers and buffers it uses, and the layout of the shader's constant buffers. After
// loading it asks the device for a compute program per kernel and for its constant buffers; destroying it
// gives them back. Files are hostile: more entries than the fixed device records hold, or constant-buffer
// sizes that are negative or do not add up to an int, get an error and no device resources.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferByteArray.h"

template <class T>
using ComputeShaderVector = std::vector<T, StlAllocator<T, kMemShader>>;

struct ComputeShaderResource
{
    DECLARE_SERIALIZE(ComputeShaderResource)
    Vitrail::FastPropertyName name;
    SInt32 bindPoint = 0;
};

struct ComputeShaderBuiltinSampler
{
    DECLARE_SERIALIZE(ComputeShaderBuiltinSampler)
    SInt32 sampler = 0;
    SInt32 bindPoint = 0;
};

struct ComputeShaderParam
{
    DECLARE_SERIALIZE(ComputeShaderParam)
    Vitrail::FastPropertyName name;
    SInt32 type = 0;
    SInt32 offset = 0;
    SInt32 arraySize = 0;
    SInt32 rowCount = 0;
    SInt32 colCount = 0;
};

struct ComputeShaderCB
{
    DECLARE_SERIALIZE(ComputeShaderCB)
    Vitrail::FastPropertyName name;
    SInt32 byteSize = 0;
    ComputeShaderVector<ComputeShaderParam> params;
};

struct ComputeShaderKernel
{
    DECLARE_SERIALIZE(ComputeShaderKernel)
    Vitrail::FastPropertyName name;
    ComputeShaderVector<ComputeShaderResource> cbs;
    ComputeShaderVector<ComputeShaderResource> textures;
    ComputeShaderVector<ComputeShaderBuiltinSampler> builtinSamplers;
    ComputeShaderVector<ComputeShaderResource> inBuffers;
    ComputeShaderVector<ComputeShaderResource> outBuffers;
    DynamicArray<UInt8> code{kMemShader};
};

// The records hold no references, and each takes at least this many bytes in the stream: counts read from a
// file are checked against that before a vector is sized by them.
template <class T, size_t MinimumBytes>
struct ComputeShaderRecordTraits
{
    static const char* GetTypeString() { return T::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = MinimumBytes;
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};
// A name is at least its length word; a vector or byte array at least its count.
template <>
struct SerializeTraits<ComputeShaderResource> : ComputeShaderRecordTraits<ComputeShaderResource, 8>
{
};
template <>
struct SerializeTraits<ComputeShaderBuiltinSampler> : ComputeShaderRecordTraits<ComputeShaderBuiltinSampler, 8>
{
};
template <>
struct SerializeTraits<ComputeShaderParam> : ComputeShaderRecordTraits<ComputeShaderParam, 24>
{
};
template <>
struct SerializeTraits<ComputeShaderCB> : ComputeShaderRecordTraits<ComputeShaderCB, 12>
{
};
template <>
struct SerializeTraits<ComputeShaderKernel> : ComputeShaderRecordTraits<ComputeShaderKernel, 28>
{
};

class ComputeShader : public NamedObject
{
    REGISTER_DERIVED_CLASS(ComputeShader, NamedObject, 72)
    DECLARE_OBJECT_SERIALIZE()
public:
    // The room of the fixed arrays: constant buffers per shader, and each kind of entry per kernel.
    enum { kMaxConstantBuffers = 16, kMaxKernelEntries = 16 };

    // The device side of one kernel.
    struct RuntimeKernel
    {
        ComputeProgramHandle program;
        int32_t cbBindPoints[kMaxConstantBuffers]; // by the shader's constant buffer index; -1 when unused
        int32_t textureBindPoints[kMaxKernelEntries];
        uint64_t textureHandles[kMaxKernelEntries];
        int32_t builtinSamplers[kMaxKernelEntries]; // bindPoint | sampler << 16
        int32_t inBufferBindPoints[kMaxKernelEntries];
        uint64_t inBufferHandles[kMaxKernelEntries];
        int32_t outBufferBindPoints[kMaxKernelEntries];
        uint64_t outBufferHandles[kMaxKernelEntries];
        uint64_t outBufferCounters[kMaxKernelEntries];
    };

    ComputeShader(MemLabelId label, ObjectCreationMode mode);
    ~ComputeShader() override;

    // Recreates the device resources.
    void FinishLoad(int32_t mode) override;

    // False (with an error, nothing created) for an asset the fixed records cannot hold.
    bool CreateDeviceResources();
    void DeleteDeviceResources();

    typedef ComputeShaderVector<ComputeShaderKernel> Kernels;
    typedef ComputeShaderVector<ComputeShaderCB> ConstantBuffers;
    const Kernels& GetKernels() const { return m_Kernels; }
    Kernels& GetKernels() { return m_Kernels; }
    const ConstantBuffers& GetConstantBuffers() const { return m_ConstantBuffers; }
    ConstantBuffers& GetConstantBuffers() { return m_ConstantBuffers; }

    bool HasDeviceResources() const { return m_HasDeviceResources; }
    // Null until the device resources exist (and for a shader without kernels).
    const RuntimeKernel* GetRuntimeKernels() const { return m_RuntimeKernels; }
    int GetRuntimeKernelCount() const { return m_RuntimeKernelCount; }
    const uint8_t* GetConstantBufferStorage() const { return m_ConstantBufferStorage; }
    int GetConstantBufferTotalSize() const { return m_ConstantBufferTotalSize; }
    int GetConstantBufferOffset(int index) const { return m_ConstantBufferOffsets[index]; }
    int GetConstantBufferSize(int index) const { return m_ConstantBufferSizes[index]; }
    ComputeBufferHandle GetConstantBufferHandle(int index) const { return m_ConstantBufferHandles[index]; }

private:
    // Whether the kernels and constant buffers fit the fixed records and the sizes add up; logs why not.
    bool CheckLimits(int64_t& totalSize) const;

    Kernels m_Kernels;
    ConstantBuffers m_ConstantBuffers;
    RuntimeKernel* m_RuntimeKernels;
    int m_RuntimeKernelCount;
    uint8_t* m_ConstantBufferStorage;
    int m_ConstantBufferTotalSize;
    int32_t m_ConstantBufferOffsets[kMaxConstantBuffers];
    int32_t m_ConstantBufferSizes[kMaxConstantBuffers];
    ComputeBufferHandle m_ConstantBufferHandles[kMaxConstantBuffers];
    // The constant buffers the device was asked for (at most kMaxConstantBuffers).
    int m_DeviceConstantBufferCount;
    bool m_HasDeviceResources;
};

template <class TransferFunction>
void ComputeShaderResource::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(bindPoint);
}

template <class TransferFunction>
void ComputeShaderBuiltinSampler::Transfer(TransferFunction& transfer)
{
    TRANSFER(sampler);
    TRANSFER(bindPoint);
}

template <class TransferFunction>
void ComputeShaderParam::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(type);
    TRANSFER(offset);
    TRANSFER(arraySize);
    TRANSFER(rowCount);
    TRANSFER(colCount);
}

template <class TransferFunction>
void ComputeShaderCB::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(byteSize);
    TRANSFER(params);
}

template <class TransferFunction>
void ComputeShaderKernel::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(cbs);
    TRANSFER(textures);
    TRANSFER(builtinSamplers);
    TRANSFER(inBuffers);
    TRANSFER(outBuffers);
    transfer.Transfer(code, "code", kHideInEditorMask);
    transfer.Align();
}

template <class TransferFunction>
void ComputeShader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Kernels, "kernels");
    transfer.Transfer(m_ConstantBuffers, "constantBuffers");
}

#include "Runtime/Shaders/ComputeShader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/Log.h"

ComputeShader::ComputeShader(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_RuntimeKernels(nullptr), m_RuntimeKernelCount(0), m_ConstantBufferStorage(nullptr),
      m_ConstantBufferTotalSize(0), m_ConstantBufferOffsets(), m_ConstantBufferSizes(), m_ConstantBufferHandles(),
      m_DeviceConstantBufferCount(0), m_HasDeviceResources(false)
{
}

ComputeShader::~ComputeShader() { DeleteDeviceResources(); }

void ComputeShader::FinishLoad(int32_t mode)
{
    NamedObject::FinishLoad(mode);
    DeleteDeviceResources();
    CreateDeviceResources();
}

bool ComputeShader::CheckLimits(int64_t& totalSize) const
{
    const std::string name = GetName();
    if (m_ConstantBuffers.size() > size_t(kMaxConstantBuffers))
    {
        ErrorString(("Compute shader '" + name + "' has " + std::to_string(m_ConstantBuffers.size()) +
                     " constant buffers; at most 16 are supported. No kernels are created.")
                        .c_str());
        return false;
    }
    for (const ComputeShaderKernel& kernel : m_Kernels)
    {
        const size_t largest = std::max({kernel.textures.size(), kernel.builtinSamplers.size(),
                                         kernel.inBuffers.size(), kernel.outBuffers.size()});
        if (largest > size_t(kMaxKernelEntries))
        {
            ErrorString(("Compute shader '" + name + "': kernel '" + kernel.name.GetName() + "' uses " +
                         std::to_string(largest) +
                         " textures, samplers or buffers of one kind; at most 16 are supported. No kernels are "
                         "created.")
                            .c_str());
            return false;
        }
    }
    // Summed in 64 bits: the total is an int, and no size may be negative.
    totalSize = 0;
    for (const ComputeShaderCB& buffer : m_ConstantBuffers)
    {
        if (buffer.byteSize < 0)
        {
            ErrorString(("Compute shader '" + name + "': constant buffer '" + buffer.name.GetName() +
                         "' has the negative size " + std::to_string(buffer.byteSize) + ". No kernels are created.")
                            .c_str());
            return false;
        }
        totalSize += buffer.byteSize;
    }
    if (totalSize > INT_MAX)
    {
        ErrorString(("Compute shader '" + name + "': its constant buffers add up to " + std::to_string(totalSize) +
                     " bytes, too many. No kernels are created.")
                        .c_str());
        return false;
    }
    return true;
}

bool ComputeShader::CreateDeviceResources()
{
    int64_t totalSize = 0;
    if (!CheckLimits(totalSize))
        return false;
    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;

    const int kernelCount = int(m_Kernels.size());
    if (kernelCount != 0)
    {
        m_RuntimeKernels = static_cast<RuntimeKernel*>(
            MallocWithLabel(sizeof(RuntimeKernel) * size_t(kernelCount), alignof(RuntimeKernel), kMemShader, 0,
                            __FILE__, __LINE__));
        if (m_RuntimeKernels == nullptr)
            return false;
        memset(static_cast<void*>(m_RuntimeKernels), 0, sizeof(RuntimeKernel) * size_t(kernelCount));
        m_RuntimeKernelCount = kernelCount;
    }
    for (int k = 0; k < kernelCount; ++k)
    {
        const ComputeShaderKernel& kernel = m_Kernels[size_t(k)];
        RuntimeKernel& runtime = m_RuntimeKernels[k];
        if (device != nullptr)
            runtime.program = device->CreateComputeProgram(kernel.code.Data(), kernel.code.Size());
        for (int32_t& bindPoint : runtime.cbBindPoints)
            bindPoint = -1;
        // Each entry binds the first constant buffer of that name; a name the shader lacks is ignored.
        for (const ComputeShaderResource& entry : kernel.cbs)
        {
            for (size_t i = 0; i < m_ConstantBuffers.size(); ++i)
            {
                if (m_ConstantBuffers[i].name == entry.name)
                {
                    runtime.cbBindPoints[i] = entry.bindPoint;
                    break;
                }
            }
        }
        for (size_t i = 0; i < kernel.textures.size(); ++i)
            runtime.textureBindPoints[i] = kernel.textures[i].bindPoint;
        for (size_t i = 0; i < kernel.builtinSamplers.size(); ++i)
        {
            const ComputeShaderBuiltinSampler& sampler = kernel.builtinSamplers[i];
            runtime.builtinSamplers[i] = int32_t(uint32_t(sampler.bindPoint) | (uint32_t(sampler.sampler) << 16));
        }
        for (size_t i = 0; i < kernel.inBuffers.size(); ++i)
            runtime.inBufferBindPoints[i] = kernel.inBuffers[i].bindPoint;
        for (size_t i = 0; i < kernel.outBuffers.size(); ++i)
            runtime.outBufferBindPoints[i] = kernel.outBuffers[i].bindPoint;
    }

    // The constant buffers lie one after the other in one zeroed block.
    const int bufferCount = int(m_ConstantBuffers.size());
    int32_t running = 0;
    for (int i = 0; i < bufferCount; ++i)
    {
        m_ConstantBufferOffsets[i] = running;
        m_ConstantBufferSizes[i] = m_ConstantBuffers[size_t(i)].byteSize;
        running += m_ConstantBufferSizes[i];
    }
    m_ConstantBufferTotalSize = int(totalSize);
    if (totalSize != 0)
    {
        m_ConstantBufferStorage =
            static_cast<uint8_t*>(MallocWithLabel(size_t(totalSize), 16, kMemShader, 0, __FILE__, __LINE__));
        if (m_ConstantBufferStorage == nullptr)
        {
            DeleteDeviceResources();
            return false;
        }
        memset(m_ConstantBufferStorage, 0, size_t(totalSize));
    }
    if (device != nullptr)
    {
        uint32_t sizes[kMaxConstantBuffers];
        for (int i = 0; i < bufferCount; ++i)
            sizes[i] = uint32_t(m_ConstantBufferSizes[i]);
        device->CreateComputeConstantBuffers(bufferCount, sizes, m_ConstantBufferHandles);
        m_DeviceConstantBufferCount = bufferCount;
    }
    m_HasDeviceResources = true;
    return true;
}

void ComputeShader::DeleteDeviceResources()
{
    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    const bool created = m_HasDeviceResources;
    m_HasDeviceResources = false;
    if (m_RuntimeKernels != nullptr)
    {
        for (int k = 0; k < m_RuntimeKernelCount; ++k)
        {
            if (device != nullptr)
                device->DeleteComputeProgram(m_RuntimeKernels[k].program);
        }
        FreeWithLabel(m_RuntimeKernels, kMemShader);
        m_RuntimeKernels = nullptr;
    }
    m_RuntimeKernelCount = 0;
    if (device != nullptr && created)
        device->DeleteComputeConstantBuffers(m_DeviceConstantBufferCount, m_ConstantBufferHandles);
    m_DeviceConstantBufferCount = 0;
    for (ComputeBufferHandle& handle : m_ConstantBufferHandles)
        handle = nullptr;
    if (m_ConstantBufferStorage != nullptr)
    {
        FreeWithLabel(m_ConstantBufferStorage, kMemShader);
        m_ConstantBufferStorage = nullptr;
    }
    m_ConstantBufferTotalSize = 0;
}

IMPLEMENT_OBJECT_CLASS(ComputeShader)
IMPLEMENT_OBJECT_SERIALIZE(ComputeShader)

// libFuzzer target over what the compute shader asset reads from outside. The first byte chooses: the binary
// read of a compute shader from the rest, followed by its device resources and a write of what was accepted;
// or a byte array stored in a resource image, whose bytes and (count, offset) pair come from the rest.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TransferByteArray.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{

void ReadShader(const uint8_t* data, size_t size)
{
    Object* object = Object::CreateObjectByClassID(ComputeShader::kClassID, 0, kMemShader, kCreateObjectDefault);
    if (object == nullptr)
        return;
    ComputeShader& shader = *static_cast<ComputeShader*>(object);
    ReadObjectFromMemory(shader, std::vector<UInt8>(data, data + size), kNoTransferInstructionFlags);
    // Constant buffers that are valid but huge are only slow to zero: the device resources are made for the
    // rest (refused layouts included) and the huge ones skipped.
    int64_t total = 0;
    for (const ComputeShaderCB& buffer : shader.GetConstantBuffers())
        total += buffer.byteSize;
    if (total < (int64_t(1) << 20) || total > INT32_MAX)
        shader.FinishLoad(0);
    std::vector<UInt8> written;
    WriteObjectToMemory(shader, written, kNoTransferInstructionFlags);
    DeleteObjectImmediately(object);
}

// The stream is the first 8 bytes (count, offset); the resource image is the rest.
void ReadResourceImageArray(const uint8_t* data, size_t size)
{
    if (size < 8)
        return;
    std::vector<UInt8> stream(data, data + 8);
    std::vector<UInt8> imageBytes(data + 8, data + size);
    ResourceImage image;
    image.data = imageBytes.empty() ? nullptr : imageBytes.data();
    image.size = UInt32(imageBytes.size());
    image.path = "fuzz.resS";
    MemoryCacheReader source(stream);
    BinaryReadTransfer transfer;
    transfer.GetCacheReader().InitRead(source, 0, stream.size());
    transfer.GetCacheReader().SetActiveResourceImage(&image);
    DynamicArray<UInt8> array;
    if (TransferByteArray::Read(array, transfer) && array.Size() != 0)
    {
        // Every byte handed out lies inside the image.
        volatile UInt8 sum = 0;
        for (UInt8 byte : array)
            sum = UInt8(sum + byte);
    }
    transfer.GetCacheReader().End();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    // A device keeping the base behaviour of the compute operations.
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    if (size < 1)
        return 0;
    if (data[0] % 2 == 0)
        ReadShader(data + 1, size - 1);
    else
        ReadResourceImageArray(data + 1, size - 1);
    return 0;
}

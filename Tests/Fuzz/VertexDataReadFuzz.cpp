// libFuzzer target over the vertex data reader: the input is vertex data as a mesh stores it. Whatever was
// accepted has every channel read to its end, is re-laid out to float (which converts from the stored
// layout) and written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Utilities/Log.h"

namespace
{
int Quiet(int, const char*, va_list) { return 0; }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsolePrintHook(&Quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    VertexData vertices;
    {
        MemoryCacheReader source(bytes);
        BinaryReadTransfer reader;
        reader.GetCacheReader().InitRead(source, 0, bytes.size());
        vertices.TransferRead(reader, "fuzz", 0);
        reader.GetCacheReader().End();
    }
    volatile uint8_t sum = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        uint32_t stride = 0;
        const uint8_t* p = vertices.GetChannelData(channel, stride);
        if (p == nullptr || vertices.GetVertexCount() == 0)
            continue;
        const ChannelInfo& info = vertices.GetChannel(channel);
        const size_t bytesPerVertex = size_t(GetChannelFormatSize(info.format)) * info.dimension;
        const uint8_t* last = p + size_t(vertices.GetVertexCount() - 1) * stride;
        for (size_t i = 0; i < bytesPerVertex; ++i)
            sum = uint8_t(sum + p[i] + last[i]);
    }
    vertices.Resize(vertices.GetVertexCount() % 1024, vertices.GetChannelMask(), SingleStreamLayout, FullFloatFormats);
    std::vector<uint8_t> written;
    MemoryCacheWriter sink(written);
    BinaryWriteTransfer writer;
    writer.GetCacheWriter().InitWrite(sink);
    vertices.TransferWrite(writer);
    writer.GetCacheWriter().CompleteWriting();
    return 0;
}

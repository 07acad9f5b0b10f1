// libFuzzer target over what a sprite from a file reaches: its binary read and after-load on a small readable
// texture, the bounds, padding and UV rectangles, its outline traced from that texture (alpha taken from the
// input, the threshold, extrude and detail too) and the polygon paths read from the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Sprites/Polygon2D.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
constexpr int kFuzzTextureSide = 12;
Texture2D* g_FuzzTexture = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    g_FuzzTexture =
        static_cast<Texture2D*>(Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    g_FuzzTexture->InitTexture(kFuzzTextureSide, kFuzzTextureSide, kTexFormatRGBA32);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    if (size < 4)
        return 0;
    const std::vector<UInt8> body(data + 4, data + size);
    ColorRGBA32* pixels = reinterpret_cast<ColorRGBA32*>(g_FuzzTexture->GetRawImageData());
    for (int i = 0; i < kFuzzTextureSide * kFuzzTextureSide; ++i)
        pixels[i] = ColorRGBA32(0, 0, 0, body.empty() ? 0 : body[size_t(i) % body.size()]);

    Sprite* sprite = static_cast<Sprite*>(Object::CreateObjectByClassID(Sprite::kClassID, 0, kMemTexture, kCreateObjectDefault));
    ReadObjectFromMemory(*sprite, body, 0);
    sprite->GetRenderData().texture = g_FuzzTexture;
    sprite->FinishLoad(0);
    volatile float sum = sprite->GetBounds().GetExtent().x + sprite->GetPadding().x + sprite->GetOuterUV().z +
                         sprite->GetInnerUV().w;
    std::vector<std::vector<Vector2f>> paths;
    sprite->GenerateOutline(int8_t(data[0]), (data[1] & 1) != 0, paths, int8_t(data[2]) % 40, float(int8_t(data[3])) / 100.0f);
    for (const auto& path : paths)
        for (const Vector2f& p : path)
            sum = sum + p.x;
    (void)sum;
    DeleteObjectImmediately(sprite);

    MemoryCacheReader source(body);
    BinaryReadTransfer transfer;
    transfer.GetCacheReader().InitRead(source, 0, body.size());
    Polygon2D polygon;
    polygon.Transfer(transfer);
    return 0;
}

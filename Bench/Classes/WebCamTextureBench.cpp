// A webcam texture's pixels read back from a 1280 x 720 camera frame through the host's capture (the frame
// copied bottom row first into the texture's buffer, once per frame) against one memcpy of the frame's 3.7 MB.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Bench/BenchMain.h"
#include "Classes/Orvel/CameraCapture.h"
#include "Platform/Host/HostCapture.h"
#include "Platform/Host/HostPixelBuffer.h"
#include "Runtime/Video/WebCamTexture.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr uint32_t kFrameWidth = 1280, kFrameHeight = 720;

std::shared_ptr<host::HostPixelBuffer> Frame()
{
    const uint8_t bgra[4] = {10, 20, 30, 255};
    return host::HostPixelBuffer::Filled(kFrameWidth, kFrameHeight, bgra);
}

void WebCamTextureReadBack(benchmark::State& state)
{
    StartEngineForTests();
    InstallCameraCaptureSlots();
    auto camera = std::make_shared<host::HostCaptureDevice>();
    camera->localizedName = "Bench Cam";
    host::GetHostCaptureSystem().videoDevices = {camera};
    auto* texture = static_cast<WebCamTexture*>(
        Object::CreateObjectByClassID(WebCamTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Play();
    const std::shared_ptr<host::HostPixelBuffer> frame = Frame();
    for (const std::weak_ptr<host::HostCaptureSession>& session : host::GetHostCaptureSystem().sessions)
        if (auto running = session.lock())
            running->DeliverFrame(frame);
    auto* record = const_cast<WebCamTexture::CaptureRecord*>(texture->GetCaptureRecord());
    if (record == nullptr || texture->GetImageBuffer() == nullptr)
        state.SkipWithError("the capture did not start");
    for (auto _ : state)
    {
        // A new frame each time: the read copies once per frame.
        record->frameReadBack = false;
        benchmark::DoNotOptimize(texture->GetImageBuffer());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFrameWidth) * kFrameHeight * 4);
    DeleteObjectImmediately(texture);
    host::ResetHostCaptureSystem();
}
BENCHMARK(WebCamTextureReadBack)->Unit(benchmark::kMicrosecond);

void FrameMemcpyFloor(benchmark::State& state)
{
    const std::shared_ptr<host::HostPixelBuffer> frame = Frame();
    std::vector<uint8_t> destination(frame->bytes.size());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), frame->bytes.data(), destination.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(destination.size()));
}
BENCHMARK(FrameMemcpyFloor)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();

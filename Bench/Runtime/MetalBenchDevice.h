#pragma once
// The Metal device the Metal benchmarks draw through: the layer's device and command queue handed to the device
// through the host hooks, a 64 x 64 device, and the colour and depth surfaces its frames begin on.
#include <memory>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"

struct MetalBenchDevice
{
    static constexpr int kSide = 64;

    MetalBenchDevice()
    {
        Current() = this;
        MetalHostHooks hooks;
        hooks.device = [] { return Current()->layer; };
        hooks.commandQueue = [] { return Current()->queue; };
        SetMetalHostHooks(hooks);
        device.reset(GfxDeviceMetal::Create(kSide, kSide));
        color.width = color.height = depth.width = depth.height = kSide;
        depth.isColor = 0;
        color.texture =
            layer->NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, kSide, kSide, false));
    }
    MetalBenchDevice(const MetalBenchDevice&) = delete;
    MetalBenchDevice& operator=(const MetalBenchDevice&) = delete;

    // The hooks are plain functions: they find the running benchmark's device here.
    static MetalBenchDevice*& Current()
    {
        static MetalBenchDevice* current = nullptr;
        return current;
    }

    std::shared_ptr<metal::Device> layer = std::make_shared<metal::Device>();
    std::shared_ptr<metal::CommandQueue> queue = layer->NewCommandQueue();
    std::unique_ptr<GfxDeviceMetal> device;
    MetalRenderSurface color, depth;
};

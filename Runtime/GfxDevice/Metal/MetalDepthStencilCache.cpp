#include "Runtime/GfxDevice/Metal/MetalDepthStencilCache.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "Platform/Host/PlatformQueries.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalStateConversion.h"
#include "Runtime/GfxDevice/PipelineState.h"

namespace
{
std::optional<metal::StencilDescriptor> MetalFaceStencil(const GfxStencilState& stencil, int compare, int fail,
                                                         int depthFail, int pass)
{
    if (compare == 0)
        return std::nullopt;
    metal::StencilDescriptor face;
    face.stencilCompareFunction = MetalCompareFunctionOf(compare);
    face.stencilFailureOperation = MetalStencilOperationOf(fail);
    face.depthFailureOperation = MetalStencilOperationOf(depthFail);
    face.depthStencilPassOperation = MetalStencilOperationOf(pass);
    face.readMask = stencil.readMask;
    face.writeMask = stencil.writeMask;
    return face;
}
} // namespace

bool MetalDepthStencilCache::SystemSwapsStencilFaces()
{
    return CompareVersionTexts(host::GetDeviceProfile().systemVersion.c_str(), "8.1") < 0;
}

std::shared_ptr<metal::DepthStencilState> MetalDepthStencilCache::Get(const MetalDepthStencilKey& key,
                                                                       bool swapFacesWhenInverted)
{
    if (key.depth == nullptr)
        return nullptr;
    auto found = m_States.find(key);
    if (found != m_States.end())
        return found->second;

    metal::DepthStencilDescriptor descriptor;
    descriptor.depthCompareFunction = MetalCompareFunctionOf(key.depth->source.depthFunc);
    descriptor.depthWriteEnabled = key.depth->source.depthWrite != 0;
    if (key.stencil != nullptr)
    {
        const GfxStencilState& s = key.stencil->source;
        descriptor.frontFaceStencil = MetalFaceStencil(s, s.funcFront, s.failFront, s.zFailFront, s.passFront);
        descriptor.backFaceStencil = MetalFaceStencil(s, s.funcBack, s.failBack, s.zFailBack, s.passBack);
        if (swapFacesWhenInverted && key.invertProjection != 0)
            std::swap(descriptor.frontFaceStencil, descriptor.backFaceStencil);
    }
    char label[32];
    std::snprintf(label, sizeof(label), "DepthState_#%i", int(m_States.size()));
    descriptor.label = label;
    std::shared_ptr<metal::DepthStencilState> state = m_Device.NewDepthStencilState(descriptor);
    m_States.emplace(key, state);
    return state;
}

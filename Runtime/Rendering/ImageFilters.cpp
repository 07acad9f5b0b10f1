#include "Runtime/Rendering/ImageFilters.h"

#include <algorithm>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/Blit.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/Log.h"

namespace
{
bool CanUseImageFilters()
{
    return RenderTexture::IsEnabled() && GetDeviceCapabilities().npotRenderTextures != 0;
}

int ComponentPosition(Object* object)
{
    if (object == nullptr || !object->IsDerivedFromClassID(Orvel::Component::kClassID))
        return -1;
    Orvel::Component* component = static_cast<Orvel::Component*>(object);
    Orvel::GameObject* gameObject = component->GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->IndexOfComponent(component) : -1;
}

void ReturnToPool(RenderTexture*& texture)
{
    if (texture != nullptr)
        GetTempRenderTexturePool().ReleaseTempBuffer(texture);
    texture = nullptr;
}

// Saved on entry, written back on every exit.
class BlitSharingScope
{
public:
    BlitSharingScope(RenderTexture* source, RenderTexture* destination) : m_Saved(GetBlitSharingState())
    {
        GetBlitSharingState() = BlitSharingState{false, source, destination};
    }
    ~BlitSharingScope() { GetBlitSharingState() = m_Saved; }
    BlitSharingScope(const BlitSharingScope&) = delete;
    BlitSharingScope& operator=(const BlitSharingScope&) = delete;

private:
    BlitSharingState m_Saved;
};
} // namespace

RenderTexture* GetImageFilterTexture(bool withDepth, bool hdr, bool linear, int antiAliasing)
{
    GfxDevice& device = GetGfxDevice();
    const int format = hdr ? device.GetDefaultHDRTargetFormat() : device.GetDefaultTargetFormat();
    const int readWrite = (!linear || hdr) ? TempRenderTexturePool::kReadWriteLinear : TempRenderTexturePool::kReadWriteSRGB;
    RenderTexture* texture = GetTempRenderTexturePool().GetTempBuffer(-1, -1, withDepth ? kDepthFormat24 : kDepthFormatNone,
                                                                      format, 0, readWrite, antiAliasing);
    // Drawn into with the flipped projection of texture targets, its rows are already in sampling order.
    if (texture != nullptr)
        texture->CorrectVerticalTexelSize(false);
    return texture;
}

ImageFilters::~ImageFilters() { ReleaseTargets(); }

void ImageFilters::Add(const ImageFilter& filter)
{
    std::vector<ImageFilter>& list = filter.opaqueStage ? m_Opaque : m_Final;
    const int position = ComponentPosition(filter.object);
    std::vector<ImageFilter>::iterator at = list.end();
    while (at != list.begin() && ComponentPosition((at - 1)->object) > position)
        --at;
    list.insert(at, filter);
}

void ImageFilters::Remove(Object* object, ImageFilterFunction function)
{
    const auto matches = [&](const ImageFilter& filter) { return filter.object == object && filter.function == function; };
    m_Opaque.erase(std::remove_if(m_Opaque.begin(), m_Opaque.end(), matches), m_Opaque.end());
    m_Final.erase(std::remove_if(m_Final.begin(), m_Final.end(), matches), m_Final.end());
}

void ImageFilters::ReleaseTargets()
{
    ReturnToPool(m_FirstTarget);
    ReturnToPool(m_SecondTarget);
    m_FinalResult = nullptr;
}

void ImageFilters::PrepareTargets(bool rendersIntoTexture, bool hdr, int antiAliasing)
{
    if (IsEmpty() && !rendersIntoTexture)
        return;
    // Targets of a render that never reached its final stage go back first.
    ReleaseTargets();
    if (!CanUseImageFilters())
    {
        static bool reported = false;
        if (!reported)
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        reported = true;
        return;
    }
    const bool linear = IsLinearColorSpace();
    m_FirstTarget = GetImageFilterTexture(true, hdr, linear, antiAliasing);
    bool secondHDR = hdr;
    for (const ImageFilter& filter : m_Opaque)
        secondHDR = secondHDR && !filter.transformsToLDR;
    m_SecondTarget = GetImageFilterTexture(false, secondHDR, linear, antiAliasing);
}

RenderTexture* ImageFilters::ChooseTarget(bool rendersIntoTexture, bool directToBackBuffer) const
{
    if (m_Opaque.empty() || (m_Final.empty() && !rendersIntoTexture) || (directToBackBuffer && !rendersIntoTexture))
        return m_FirstTarget;
    return m_SecondTarget;
}

RenderTexture* ImageFilters::GetStageSource(Stage stage, bool rendersIntoTexture, bool directToBackBuffer) const
{
    if (stage == kOpaqueStage)
        return m_FirstTarget;
    const bool afterOpaque = !m_Opaque.empty() && (!m_Final.empty() || rendersIntoTexture) &&
                             (!directToBackBuffer || rendersIntoTexture);
    return afterOpaque ? m_SecondTarget : m_FirstTarget;
}

RenderTexture* ImageFilters::ReplaceWithLDR(RenderTexture* texture, bool linear)
{
    if (texture == nullptr)
        return nullptr;
    RenderTexture* replacement = GetImageFilterTexture(false, false, linear, 1);
    GetTempRenderTexturePool().ReleaseTempBuffer(texture);
    if (m_FirstTarget == texture)
        m_FirstTarget = replacement;
    else if (m_SecondTarget == texture)
        m_SecondTarget = replacement;
    return replacement;
}

void ImageFilters::ReleaseTarget(RenderTexture*& texture)
{
    GetTempRenderTexturePool().ReleaseTempBuffer(texture);
    if (m_FirstTarget == texture)
        m_FirstTarget = nullptr;
    if (m_SecondTarget == texture)
        m_SecondTarget = nullptr;
    texture = nullptr;
}

void ImageFilters::Render(RenderTexture* target, bool rendersIntoTexture, Stage stage, bool directToBackBuffer,
                          bool hdr)
{
    if (!CanUseImageFilters() || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    m_FinalResult = RenderTexture::GetActive();
    // A filter may add or remove filters (a script disabling itself): the stage runs over its list as it was.
    const std::vector<ImageFilter> filters = GetFilters(stage);
    RenderTexture* source = GetStageSource(stage, rendersIntoTexture, directToBackBuffer);
    RenderTexture* destination = target;
    if (stage == kOpaqueStage && ((!m_Final.empty() && !directToBackBuffer) || rendersIntoTexture))
        destination = m_SecondTarget;
    const bool linear = IsLinearColorSpace();
    {
        BlitSharingScope sharing(source, destination);
        RenderTexture* current = source;
        RenderTexture* spare = nullptr;
        bool stageHDR = hdr;
        for (size_t i = 0; i < filters.size(); ++i)
        {
            const ImageFilter& filter = filters[i];
            RenderTexture* output = destination;
            if (i + 1 < filters.size())
            {
                if (filter.transformsToLDR && stageHDR)
                {
                    spare = ReplaceWithLDR(spare, linear);
                    stageHDR = false;
                }
                if (spare == nullptr)
                    spare = GetImageFilterTexture(false, stageHDR, linear, 1);
                output = spare;
            }
            GetBlitSharingState().insideImageFilter = true;
            RenderSurfaceHandle color = nullptr, depth = nullptr;
            GetBlitSurfaces(output, color, depth);
            if (color != nullptr && color != device.GetBackBufferColor())
                device.DiscardSurface(color);
            const RenderTexture* passSource = GetBlitSharingState().passSource;
            const bool sharedDepth = passSource != nullptr && depth == passSource->GetDepthSurface();
            if (depth != nullptr && !sharedDepth && depth != device.GetBackBufferDepth())
                device.DiscardSurface(depth);
            if (filter.object != nullptr && filter.function != nullptr)
                filter.function(*filter.object, current, output);
            GetBlitSharingState().insideImageFilter = false;
            if (filter.transformsToLDR && hdr && current != nullptr && !stageHDR)
                ReleaseTarget(current);
            if (current != nullptr)
                current->CorrectVerticalTexelSize(false);
            spare = current;
            current = output;
        }
        if (stage == kOpaqueStage || !rendersIntoTexture || !filters.empty())
        {
            if (!filters.empty())
                m_FinalResult = destination;
        }
        else
        {
            Graphics::Blit(source, destination);
            m_FinalResult = destination;
        }
        // Spares the chain took for itself; the chain's own targets and the final one stay.
        for (RenderTexture* left : {current, spare})
            if (left != nullptr && left != m_FirstTarget && left != m_SecondTarget && left != destination &&
                left != target)
                GetTempRenderTexturePool().ReleaseTempBuffer(left);
    }
    if (stage == kFinalStage)
    {
        const bool resultWasSecond = m_FinalResult != nullptr && m_FinalResult == m_SecondTarget;
        ReturnToPool(m_FirstTarget);
        ReturnToPool(m_SecondTarget);
        if (resultWasSecond)
            m_FinalResult = nullptr;
    }
    device.SetLinearToSRGBWrite(false);
}

#include "Runtime/UI/CanvasManager.h"

#include <algorithm>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Rendering/ScreenRects.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"

namespace
{
CanvasManager* s_CanvasManager = nullptr;

// The depth comparison of the UI shaders: less or equal in the scene, always over the frame.
constexpr float kCanvasZTestLessEqual = 4.0f;
constexpr float kCanvasZTestAlways = 8.0f;

void SetCanvasZTestMode(float mode)
{
    static const Vitrail::FastPropertyName zTestMode("orvel_GUIZTestMode");
    if (Vitrail::PropertySheet* sheet = Vitrail::GetGlobalProperties())
        sheet->SetFloat(zTestMode.index, mode);
}

bool CompareCanvases(const Canvas* a, const Canvas* b)
{
    const int32_t mode = Canvas::GetRenderMode(*a);
    if (mode != Canvas::GetRenderMode(*b))
        return false;
    if (mode == kCanvasScreenSpaceCamera)
        return a->GetPlaneDistance() > b->GetPlaneDistance();
    if (mode == kCanvasScreenSpaceOverlay)
        return a->GetSortingOrder() < b->GetSortingOrder();
    return false;
}
} // namespace

CanvasManager* GetCanvasManager() { return s_CanvasManager; }

void CreateCanvasManager()
{
    if (s_CanvasManager == nullptr)
        s_CanvasManager = new CanvasManager();
}

void DestroyCanvasManager()
{
    delete s_CanvasManager;
    s_CanvasManager = nullptr;
}

CanvasManager::CanvasManager() = default;
CanvasManager::~CanvasManager() = default;

bool CanvasManager::IsListed(const Canvas* canvas) const
{
    return std::find(m_Canvases.begin(), m_Canvases.end(), canvas) != m_Canvases.end();
}

void CanvasManager::AddCanvas(Canvas* canvas)
{
    if (canvas == nullptr || IsListed(canvas))
        return;
    if (Canvas::GetRenderMode(*canvas) != kCanvasScreenSpaceOverlay)
    {
        m_Canvases.push_back(canvas);
        return;
    }
    auto it = std::find_if(m_Canvases.begin(), m_Canvases.end(),
                           [canvas](const Canvas* listed) { return listed->GetSortingOrder() > canvas->GetSortingOrder(); });
    m_Canvases.insert(it, canvas);
}

void CanvasManager::RemoveCanvas(Canvas* canvas)
{
    auto it = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    if (it != m_Canvases.end())
        m_Canvases.erase(it);
    DropDirtySet(canvas);
}

void CanvasManager::SortCanvases() { std::stable_sort(m_Canvases.begin(), m_Canvases.end(), &CompareCanvases); }

int32_t CanvasManager::GetRenderOrder(const Canvas* canvas) const
{
    auto it = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    return static_cast<int32_t>(it - m_Canvases.begin());
}

void CanvasManager::MarkRendererDirty(Canvas* canvas, CanvasRenderer* renderer)
{
    if (canvas == nullptr || renderer == nullptr)
        return;
    m_DirtySets[canvas].insert(renderer);
}

void CanvasManager::UnmarkRendererDirty(Canvas* canvas, CanvasRenderer* renderer)
{
    auto it = m_DirtySets.find(canvas);
    if (it != m_DirtySets.end())
        it->second.erase(renderer);
}

void CanvasManager::UnmarkRendererEverywhere(CanvasRenderer* renderer)
{
    for (auto& set : m_DirtySets)
        set.second.erase(renderer);
}

void CanvasManager::DropDirtySet(Canvas* canvas) { m_DirtySets.erase(canvas); }

size_t CanvasManager::GetDirtyCount(Canvas* canvas) const
{
    auto it = m_DirtySets.find(canvas);
    return it != m_DirtySets.end() ? it->second.size() : 0;
}

void CanvasManager::FlushDirtyRenderers(Canvas* canvas)
{
    auto it = m_DirtySets.find(canvas);
    if (it == m_DirtySets.end())
        return;
    // A flush may queue again (a renderer re-registering); the set is taken first.
    const std::set<CanvasRenderer*> renderers = std::move(it->second);
    it->second.clear();
    for (CanvasRenderer* renderer : renderers)
        renderer->ApplyDirtyState();
}

void CanvasManager::UpdateCanvases()
{
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (IsListed(canvas))
            Canvas::UpdateCanvasRectTransform(*canvas, false);
}

void CanvasManager::UpdateCameraCanvases()
{
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (IsListed(canvas) && Canvas::GetRenderMode(*canvas) == kCanvasScreenSpaceCamera)
            Canvas::UpdateCameraCanvasTransform(*canvas);
}

void CanvasManager::SendWillRenderCanvases()
{
    if (GetScriptingManager() == nullptr)
        return;
    ScriptingInvocation invocation("OrvelEngine.dll", "OrvelEngine", "Canvas", "SendWillRenderCanvases");
    // Skipped silently while the script side has no such class.
    if (invocation.method.IsNull())
        return;
    invocation.logException = true;
    invocation.InvokeChecked();
}

void CanvasManager::RenderWorldCanvases()
{
    SetCanvasZTestMode(kCanvasZTestLessEqual);
    int16_t counter = 0;
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (IsListed(canvas) && Canvas::GetRenderMode(*canvas) == kCanvasWorldSpace)
            Canvas::SubmitBatches(*canvas, nullptr, counter);
}

void CanvasManager::RenderCameraCanvases()
{
    SetCanvasZTestMode(kCanvasZTestLessEqual);
    int16_t counter = 0;
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (IsListed(canvas) && Canvas::GetRenderMode(*canvas) == kCanvasScreenSpaceCamera)
            Canvas::SubmitBatches(*canvas, canvas->GetRootCanvas().GetCamera(), counter);
}

void CanvasManager::RenderOverlays()
{
    if (!IsGfxDeviceCreated())
        return;
    float window[4];
    GetRenderWindowRect(window);
    SetViewportFromRect(GetGfxDevice(), window);
    SetCanvasZTestMode(kCanvasZTestAlways);
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (IsListed(canvas) && Canvas::GetRenderMode(*canvas) == kCanvasScreenSpaceOverlay)
            Canvas::DrawOverlay(*canvas);
}

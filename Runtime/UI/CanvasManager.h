#pragma once
// The one manager of the canvas system: the canvases drawn on their own (roots and nested canvases that
// override sorting) in render order, the renderers changed since their canvas last built its batches,
// and the six frame hooks.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class Camera;
class Canvas;
class CanvasRenderer;

class CanvasManager
{
public:
    CanvasManager();
    ~CanvasManager();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void SortCanvases();
    int32_t GetRenderOrder(const Canvas* canvas) const;
    bool IsListed(const Canvas* canvas) const;
    const std::vector<Canvas*>& GetCanvases() const { return m_Canvases; }

    void MarkRendererDirty(Canvas* canvas, CanvasRenderer* renderer);
    void UnmarkRendererDirty(Canvas* canvas, CanvasRenderer* renderer);
    // Drops the renderer from every set (its canvas went away or it is destroyed).
    void UnmarkRendererEverywhere(CanvasRenderer* renderer);
    void FlushDirtyRenderers(Canvas* canvas);
    // A canvas that leaves or is destroyed drops its set.
    void DropDirtySet(Canvas* canvas);
    size_t GetDirtyCount(Canvas* canvas) const;

    // The frame hooks.
    void UpdateCanvases();
    void UpdateCameraCanvases();
    void SendWillRenderCanvases();
    void RenderWorldCanvases();
    void RenderCameraCanvases();
    void RenderOverlays();

private:
    std::vector<Canvas*> m_Canvases;
    std::map<Canvas*, std::set<CanvasRenderer*>> m_DirtySets;
};

// None before the canvas class is initialised and after its cleanup.
CanvasManager* GetCanvasManager();
void CreateCanvasManager();
void DestroyCanvasManager();

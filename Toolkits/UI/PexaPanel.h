#pragma once
// The panel as far as widgets and draw calls need it here: its widgets in draw order, its draw
// calls, depth, clipping, render queue settings and world-to-local matrix, the widget bookkeeping
// and the upward search for a widget's panel. Batching, clip regions and the late-update pass come
// with the panels.
#include <cstdint>

#include "ScriptAPI/Math/Matrix4x4.h"
#include "Toolkits/UI/PexaRect.h"

class PexaWidget;
class UIDrawCall;

class PexaPanel : public PexaRect
{
    ORVEL_CLASS(PexaPanel)
public:
    ORVEL_DECLARE_STATIC_FIELD(list, managed::Ref<PexaList<PexaPanel>>);
    ORVEL_DECLARE_FIELD_WITH(widgetList, (.NotSerialized()), managed::Ref<PexaList<PexaWidget>>);
    ORVEL_DECLARE_FIELD_WITH(batchList, (.NotSerialized()), managed::Ref<PexaList<UIDrawCall>>);
    ORVEL_DECLARE_FIELD_WITH(depthValue, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD(staticWidgets, bool);
    ORVEL_DECLARE_FIELD(queueMode, int32_t);
    ORVEL_DECLARE_FIELD(queueBase, int32_t);
    ORVEL_DECLARE_FIELD(clipMode, int32_t);
    ORVEL_DECLARE_FIELD(panelAlpha, float);
    ORVEL_DECLARE_FIELD_WITH(worldToLocal, (.NotSerialized()), OrvelEngine::Matrix4x4);
    ORVEL_DECLARE_FIELD_WITH(sortPending, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(fullRebuild, (.NotSerialized()), bool);

    void Ctor();
    static PexaList<PexaPanel>* get_panels();
    int32_t get_depth() { return depthValue; }
    ORVEL_EXPOSE(get_depth);
    ORVEL_DECLARE_METHOD(set_depth, void(int32_t value));
    ORVEL_OVERRIDE(get_alpha, float());
    ORVEL_OVERRIDE(set_alpha, void(float value));
    ORVEL_OVERRIDE(ComputeEffectiveAlpha, float(int32_t frame));
    // Refreshes the world-to-local matrix from the transform.
    ORVEL_DECLARE_METHOD(RefreshWorldToLocal, void());
    ORVEL_DECLARE_METHOD(AddWidget, void(PexaWidget* w));
    ORVEL_DECLARE_METHOD(RemoveWidget, void(PexaWidget* w));
    ORVEL_DECLARE_METHOD(FindBatchFor, void(PexaWidget* w));
    ORVEL_DECLARE_METHOD(SortWidgets, void());
    ORVEL_DECLARE_METHOD(RequestFullRebuild, void());
    ORVEL_DECLARE_METHOD(IsVisible, bool(PexaWidget* w));
    ORVEL_DECLARE_METHOD(get_clipsContent, bool());
    ORVEL_DECLARE_STATIC_METHOD(ComparePanels, int32_t(PexaPanel* a, PexaPanel* b));
    // The first panel on the transform or above it; creating one belongs to the panels.
    ORVEL_DECLARE_STATIC_METHOD(FindPanel, managed::Ref<PexaPanel>(OrvelEngine::Transform* t, bool create, int32_t layer));
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
};

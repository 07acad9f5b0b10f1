#pragma once
// Script components the drawable-element tests put beside graphics: a probe that records when the graphic's
// geometry and material pass through it, and a raycast filter that records being asked and answers as told.
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiGraphicInterfaces.h"

namespace uitest
{
// Notes "Vertices <count>" and "Material" as the graphic's rebuild reaches it; passes both on unchanged.
class UiTestRebuildProbe : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestRebuildProbe)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(ModifyVertices, void(OrvelEngine::UI::UiVertexList* vertices));
    ORVEL_DECLARE_METHOD(ModifyMaterial, managed::Ref<OrvelEngine::Material>(OrvelEngine::Material* baseMaterial));
};

// Notes "Asked <object name>" and answers m_Accepts.
class UiTestRaycastFilter : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestRaycastFilter)
public:
    ORVEL_DECLARE_FIELD(m_Accepts, bool);
    void Ctor() { m_Accepts = true; }
    ORVEL_DECLARE_METHOD(AcceptsRaycastAt, bool(OrvelEngine::Vector2 screenPoint, OrvelEngine::Camera* eventCamera));
};
} // namespace uitest

#pragma once
// The canvas level's report: each instance logs the canvas messages its game object receives (the size
// changes of its rectangle and the changes of the canvases above it); the one that reports places logs, at
// its frame, the overlay root's and the camera canvas's position and scale through the transform API, the
// canvases' render orders and scale factor, and the panel's rectangle and world corners. An instance whose
// game object has a canvas renderer gives it one quad over its rectangle (default material, translucent
// red), again whenever the rectangle's size changes.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleCanvasReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleCanvasReport)
public:
    ORVEL_DECLARE_FIELD(m_ReportFrame, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_QuadGiven, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnRectTransformDimensionsChange, void());
    ORVEL_DECLARE_METHOD(OnCanvasHierarchyChanged, void());

private:
    void LogMessage(const char* message);
    void LogPlace(const char* objectName);
    void LogCanvas(const char* objectName);
    void LogPanelRect();
    void GiveQuad();
};

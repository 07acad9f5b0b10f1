#pragma once
// The canvas level's report: each instance logs the canvas messages its game object receives (the size
// changes of its rectangle and the changes of the canvases above it); the one that reports places logs, at
// its frame, the overlay root's and the camera canvas's position and scale through the transform API.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleCanvasReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleCanvasReport)
public:
    ORVEL_DECLARE_FIELD(m_ReportFrame, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnRectTransformDimensionsChange, void());
    ORVEL_DECLARE_METHOD(OnCanvasHierarchyChanged, void());

private:
    void LogMessage(const char* message);
    void LogPlace(const char* objectName);
};

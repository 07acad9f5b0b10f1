#pragma once
// The canvas level's drawable-element check, on the "Images" root: at its frame it asks the root's graphic
// raycaster what lies under three screen points (given from the screen's centre, y up) and logs the topmost
// image at each, or that there is none.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleImagesReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleImagesReport)
public:
    ORVEL_DECLARE_FIELD(m_ReportFrame, int32_t);
    ORVEL_DECLARE_FIELD(m_FirstPoint, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(m_SecondPoint, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(m_ThirdPoint, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void ReportAt(OrvelEngine::Vector2 fromCentre);
};

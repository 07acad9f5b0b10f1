#pragma once
// The canvas level's layout check, on the "Layout Canvas" root: at its frame (after the first layout) it logs the
// root canvas's scale factor and, for every element below the root that draws (has a canvas renderer), in
// hierarchy order, its rectangle in canvas units measured from the root's upper left corner (y down, as the
// layout groups place) and its screen rectangle in pixels (y up), both read back from the native rect transforms.
#include <cstdint>
#include <string>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class SampleLayoutReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleLayoutReport)
public:
    ORVEL_DECLARE_FIELD(m_ReportFrame, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void Report();
    void ReportBelow(OrvelEngine::Transform* at, float rootLeft, float rootTop, float scale);
};

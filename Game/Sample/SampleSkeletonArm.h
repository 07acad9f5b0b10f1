#pragma once
// The skeleton arm's script: its arm has no bone transforms, its skin follows the Animator's skeleton; at its
// report frame it logs the bounds the skeleton's bent pose gives the renderer.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleSkeletonArm : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSkeletonArm)
public:
    ORVEL_DECLARE_FIELD(m_ReportFrame, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
};

#pragma once
// Moves its own object along the stored path there and back for ever with the hash-table kit, measures the path
// and finds its middle, places the chaser on the path's end, punches the chaser's scale, then each frame lets the
// chaser chase a place below the moving object. Logs one line as each of these is reached.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

class SamplePathTween : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SamplePathTween)
public:
    ORVEL_DECLARE_FIELD(m_Path, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(m_Seconds, float);
    ORVEL_DECLARE_FIELD(m_Chaser, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(m_ChaseOffsetY, float);
    ORVEL_DECLARE_FIELD(m_ChaseTime, float);
    ORVEL_DECLARE_FIELD(m_PunchAmount, float);
    ORVEL_DECLARE_FIELD(m_PunchSeconds, float);
    ORVEL_DECLARE_FIELD_WITH(m_Start, (.Private()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Moving, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_LeftStart, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_ChaserWasFar, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_ChaserClosedIn, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_PunchPeak, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_PunchSettled, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void StartChaser(managed::Array<OrvelEngine::Vector3>* path);
    void Chase();
};

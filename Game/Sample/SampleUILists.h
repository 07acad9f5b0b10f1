#pragma once
// The sample UI screen's lists: at start, copies its first item down the scroll list until it holds m_Count
// items (the copies keep their drag relays), shows the list from its top, and adds a few lines to the scrolling text list
// (logging how many it holds).
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaScrollingTextLog;

class SampleUILists : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleUILists)
public:
    ORVEL_DECLARE_FIELD(m_Item, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(m_Count, int32_t);
    ORVEL_DECLARE_FIELD(m_Step, float);
    ORVEL_DECLARE_FIELD(m_Log, managed::Ref<PexaScrollingTextLog>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
};

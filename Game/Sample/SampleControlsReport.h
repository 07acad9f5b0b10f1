#pragma once
// The "UI Controls" level's report: logs when the on-screen keyboard opens, each value of the name field and
// its submit, the three grouped toggles' states whenever one of them is switched on, item 0 once it lies in the
// drop container, the page the list settles on after a drag, and the map camera's x once a pan has come to rest.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaCenterOnChild;
class UIInput;

class SampleControlsReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleControlsReport)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Name, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(m_KeyboardSeen, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Item, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(m_Container, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(m_ItemReported, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_List, (.NotSerialized()), managed::Ref<PexaCenterOnChild>);
    ORVEL_DECLARE_FIELD_WITH(m_MapCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(m_MapX, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(m_MapReportedX, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(m_MapStillFrames, (.NotSerialized()), int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(NameChanged, void());
    ORVEL_DECLARE_METHOD(NameSubmitted, void());
    ORVEL_DECLARE_METHOD(ToggleChanged, void());
    ORVEL_DECLARE_METHOD(ListCentred, void());

private:
    void CheckItem();
    void CheckMap();
};

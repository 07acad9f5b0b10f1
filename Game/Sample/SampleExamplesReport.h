#pragma once
// Reports the "UI Examples" level's moments, each once: the items the equip script equipped, the chat list's
// new line, the typewriter's end (frames from the report's first), the spinner's angle after its first 60 frames
// and the shader level at frame 70, the idle figure's clips and its first break; and, through the probes on the slots, what each tap on a slot did with the carried item.
#include <cstdint>
#include <string>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/Examples/PexaExampleChat.h"
#include "Toolkits/UI/Examples/PexaExampleEquipment.h"
#include "Toolkits/UI/Examples/PexaExampleItemSlot.h"
#include "Toolkits/UI/Examples/PexaExampleUtilities.h"
#include "Toolkits/UI/PexaTextLog.h"

class SampleExamplesReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleExamplesReport)
public:
    static constexpr int32_t kSpinnerFrames = 60;
    // The shader level is told once the run's other moments have passed.
    static constexpr int32_t kShaderFrame = 70;

    ORVEL_DECLARE_FIELD(m_Equipment, managed::Ref<PexaExampleEquipment>);
    ORVEL_DECLARE_FIELD(m_Chat, managed::Ref<PexaTextLog>);
    ORVEL_DECLARE_FIELD(m_Typewriter, managed::Ref<PexaExampleTypewriter>);
    ORVEL_DECLARE_FIELD(m_Spinner, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(m_Shader, managed::Ref<PexaExampleShaderQuality>);
    ORVEL_DECLARE_FIELD(m_Idle, managed::Ref<PexaExamplePlayIdleAnimations>);
    ORVEL_DECLARE_FIELD_WITH(m_Frames, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Equipped, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_ChatLines, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Typed, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
    static void Report(const std::string& line);
};

// Sits after a slot on its object: remembers the carried item at the press and, once the slot has handled the
// click, says what the tap did.
class SampleExamplesSlotProbe : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleExamplesSlotProbe)
public:
    ORVEL_DECLARE_FIELD(m_Slot, managed::Ref<PexaExampleItemSlot>);
    ORVEL_DECLARE_FIELD_WITH(m_CarriedAtPress, (.Private()), managed::Ref<PexaExampleItemInstance>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnPress, void(bool down));
    ORVEL_DECLARE_METHOD(OnClick, void());
};

#pragma once
// Two examples on text: a chat input whose submitted lines move into a scrolling text log, and a typewriter
// that reveals a label's text one character a frame at most, on the toolkit's real-time clock.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/PexaTextLog.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

class PexaExampleChatInput : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleChatInput)
public:
    static constexpr int32_t kDummyLineCount = 30;

    ORVEL_DECLARE_FIELD(textList, managed::Ref<PexaTextLog>);
    ORVEL_DECLARE_FIELD(fillWithDummyData, bool);
    ORVEL_DECLARE_FIELD_WITH(input, (.Private().NotSerialized()), managed::Ref<UIInput>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnSubmit, void());
    // Dummy line n: the even or odd lead-in, the sentence, n and the closing text.
    static managed::Ref<System::String> DummyLine(int32_t n);
};

class PexaExampleTypewriter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleTypewriter)
public:
    ORVEL_DECLARE_FIELD(charsPerSecond, int32_t);
    ORVEL_DECLARE_FIELD_WITH(label, (.Private().NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(fullText, (.Private().NotSerialized()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(shownCount, (.Private().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(nextCharTime, (.Private().NotSerialized()), float);

    void Ctor() { charsPerSecond = 40; }
    ORVEL_DECLARE_METHOD(Update, void());
    int32_t get_shownCount() const { return shownCount; }
};

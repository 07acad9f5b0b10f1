#pragma once
// A growing list of paragraphs (chat lines, logs) shown in one label: at most historyLimit paragraphs, each
// broken into lines with the label's settings, and the window of lines the scroll value selects, driven by an
// optional scroll bar, the wheel or dragging. Bottom-aligned lists show new paragraphs at the bottom.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/PexaList.h"

class PexaProgressBar;
class UILabel;

enum class PexaLogLayout : int32_t
{
    TopAligned = 0,     // pivot top-left, starts at the top
    BottomAligned = 1,  // pivot bottom-left, starts at the bottom
};
ORVEL_DECLARE_ENUM(PexaLogLayout);

class PexaTextLog : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaTextLog)
public:
    class Paragraph : public System::Object
    {
        ORVEL_CLASS(Paragraph)
    public:
        ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
        // The paragraph broken into label lines; none until first broken.
        ORVEL_DECLARE_FIELD(lines, managed::Ref<managed::Array<System::String>>);
        void Ctor() {}
    };

    // Goes between the visible lines in the label's text.
    static constexpr const char* kLineSeparator = "\n";
    static constexpr float kLineHeightWithoutLabel = 20.0f;

    ORVEL_DECLARE_FIELD(textLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(scrollBar, managed::Ref<PexaProgressBar>);
    ORVEL_DECLARE_FIELD(layout, PexaLogLayout);
    ORVEL_DECLARE_FIELD(historyLimit, int32_t);
    ORVEL_DECLARE_FIELD_WITH(paragraphs, (.NotSerialized()), managed::Ref<PexaList<Paragraph>>);
    ORVEL_DECLARE_FIELD_WITH(scroll, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(totalLines, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(lastWidth, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(lastHeight, (.NotSerialized()), int32_t);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_isValid, bool());
    ORVEL_DECLARE_METHOD(get_lineHeight, float());
    ORVEL_DECLARE_METHOD(get_visibleLines, int32_t());
    ORVEL_DECLARE_METHOD(get_scrollHeight, int32_t());
    float get_scrollValue() { return scroll; }
    ORVEL_EXPOSE(get_scrollValue);
    ORVEL_DECLARE_METHOD(set_scrollValue, void(float value));

    void Add(System::String* text);
    ORVEL_EXPOSE_AS(Add, void (PexaTextLog::*)(System::String*));
    // The internal form; the flag changes nothing.
    void Add(System::String* text, bool updateVisible);
    ORVEL_EXPOSE_AS(Add, void (PexaTextLog::*)(System::String*, bool));
    ORVEL_DECLARE_METHOD(Clear, void());
    // Clear followed by one Add per text, in order, breaking the paragraphs once instead of once per Add. With no
    // more texts than the history holds, the result is the same as those calls'.
    void Refill(System::Collections::Generic::List<System::String>* texts);
    ORVEL_DECLARE_METHOD(OnScroll, void(float delta));
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnScrollBarChanged, void());
    ORVEL_DECLARE_METHOD(Rebuild, void());
    ORVEL_DECLARE_METHOD(RefreshVisibleText, void());

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};

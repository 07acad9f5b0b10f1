#pragma once
// The sign-in level's language chooser: a popup list of the languages (localized items) pinned to the screen's
// top-right corner, with a click sound and an arrow that turns on each click, above a caption in the current
// language. Choosing an item sets the language; every language change relabels the caption and logs the
// language through the debug overlay (its log stays short: the main road counts lines), whose newest line it reports to the engine log. It also reports where
// the popup and, once open, its items are on the screen.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class UILabel;
class UIPopupList;

class SampleLanguageChooser : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleLanguageChooser)
public:
    static constexpr const char* kItemPrefix = "Language.";
    static constexpr const char* kCaptionKey = "Caption";
    // Set in the environment, the chooser reports where its popup and open items are.
    static constexpr const char* kReportVariable = "ORVEL_SAMPLE_LANGUAGE_REPORT";
    // The popup's offset from the top-right corner, in root units.
    static constexpr float kOffsetX = -140.0f;
    static constexpr float kOffsetY = -50.0f;
    static constexpr int32_t kPopupWidth = 220;
    static constexpr int32_t kPopupHeight = 60;
    // The caption stands this far under the popup's middle.
    static constexpr float kCaptionBelow = -55.0f;

    ORVEL_DECLARE_FIELD_WITH(caption, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(popup, (.NotSerialized()), managed::Ref<UIPopupList>);
    ORVEL_DECLARE_FIELD_WITH(view, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);
    // The popup's place is reported once its anchor has placed it, a few frames in.
    ORVEL_DECLARE_FIELD_WITH(updates, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(wasOpen, (.NotSerialized()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnChoice, void());
    ORVEL_DECLARE_METHOD(OnLanguageChanged, void());

private:
    // The caption in the current language; null before the chooser is built.
    managed::Ref<System::String> Relabel();
};

#pragma once
// The "Sprite Controls" level's report. On start it fills the scrollable area's sizer with rows cloned from the
// row template. It then logs the progress bar's value when the scrollbar's thumb is let go, the area's value
// when a swipe has come to rest, the drop-down's selection (its event, then its message), the text input's
// focus and text (never the password's), and, while it holds the game's clock still, the UI animator's frames.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/UI/skrimUIDropDownMenu.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUILayoutContainerSizer.h"
#include "Toolkits/Skrimkit/UI/skrimUIProgressBar.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollableArea.h"
#include "Toolkits/Skrimkit/UI/skrimUISpriteAnimator.h"
#include "Toolkits/Skrimkit/UI/skrimUITextInput.h"

class SampleSpriteControlsReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSpriteControlsReport)
public:
    ORVEL_DECLARE_FIELD(thumb, managed::Ref<Skrimkit::skrimUIItem>);
    ORVEL_DECLARE_FIELD(bar, managed::Ref<Skrimkit::skrimUIProgressBar>);
    ORVEL_DECLARE_FIELD(area, managed::Ref<Skrimkit::skrimUIScrollableArea>);
    ORVEL_DECLARE_FIELD(rows, managed::Ref<Skrimkit::skrimUILayoutContainerSizer>);
    ORVEL_DECLARE_FIELD(rowTemplate, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(menu, managed::Ref<Skrimkit::skrimUIDropDownMenu>);
    ORVEL_DECLARE_FIELD(input, managed::Ref<Skrimkit::skrimUITextInput>);
    ORVEL_DECLARE_FIELD(password, managed::Ref<Skrimkit::skrimUITextInput>);
    ORVEL_DECLARE_FIELD(animator, managed::Ref<Skrimkit::skrimUISpriteAnimator>);
    ORVEL_DECLARE_FIELD_WITH(wasSwiping, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(inputFocused, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(shownFrame, (.NotSerialized()), int32_t);

    void Ctor();

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    // The drop-down's selection message.
    ORVEL_DECLARE_METHOD(MenuSelection, void(Skrimkit::skrimUIDropDownMenu* selected));

private:
    void FillRows();
};

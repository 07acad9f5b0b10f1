#pragma once
// Panel61: the table's pop-up for an item the local player just received. Message 61 fills it (icon and count)
// and marks it playing without showing it; the cannon's effect routine then plays it: the pop-in and a
// three-second auto-hide, or the close button. While it plays, the table's item buttons do nothing.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/PexaTweenNumbers.h"
#include "Toolkits/UI/UILabel.h"

class Panel61 : public PanelBase
{
    ORVEL_CLASS(Panel61)
public:
    static constexpr char kPrefabName[] = "Panel61";
    static constexpr char kCountName[] = "Count";
    static constexpr char kIconName[] = "Icon";
    static constexpr char kCloseButtonName[] = "CloseButton";
    static constexpr char kEffectName[] = "Effect";
    static constexpr char kFirstEffectName[] = "First";
    static constexpr char kSecondEffectName[] = "Second";
    static constexpr char kHideRoutine[] = "HideLater";
    static constexpr float kSecondDelay = 0.2f;
    static constexpr float kShownSeconds = 3.0f;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<Panel61>);
    ORVEL_DECLARE_FIELD_WITH(isPlaying, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(countLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(iconSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(firstTweenA, (.NotSerialized()), managed::Ref<PexaTweenScale>);
    ORVEL_DECLARE_FIELD_WITH(firstTweenB, (.NotSerialized()), managed::Ref<PexaTweenAlpha>);
    ORVEL_DECLARE_FIELD_WITH(secondTweenA, (.NotSerialized()), managed::Ref<PexaTweenScale>);
    ORVEL_DECLARE_FIELD_WITH(secondTweenB, (.NotSerialized()), managed::Ref<PexaTweenAlpha>);
    ORVEL_DECLARE_FIELD_WITH(shownItem, (.NotSerialized()), int32_t);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<Panel61> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(OnMessage61, void(int32_t itemId, int32_t count));
    ORVEL_DECLARE_METHOD(Play, void());
    bool get_IsPlaying() { return isPlaying; }
    ORVEL_EXPOSE(get_IsPlaying);
    ORVEL_DECLARE_METHOD(Hide, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(HideLater, managed::Enumerator());
};

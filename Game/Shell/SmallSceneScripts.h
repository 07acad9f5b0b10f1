#pragma once
// Small behaviours scenes carry and no game code calls: a camera whose viewport follows two world markers, a
// frame-rate readout, a roll taken from the heading, a label set once, and a notice panel.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/UILabel.h"

class ViewportFitCamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ViewportFitCamera)
public:
    ORVEL_DECLARE_FIELD(referenceCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD(topLeftMarker, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(bottomRightMarker, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(sizeFactor, float);
    ORVEL_DECLARE_FIELD_WITH(ownCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);

    void Ctor() { sizeFactor = 1.0f; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};

class FpsDisplay : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FpsDisplay)
public:
    ORVEL_DECLARE_FIELD(updateInterval, float);
    ORVEL_DECLARE_FIELD_WITH(accumulated, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(frames, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(timeLeft, (.NotSerialized()), float);

    void Ctor() { updateInterval = 0.5f; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};

class TiltFromHeading : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(TiltFromHeading)
public:
    void Ctor() {}
    // The roll for a heading in degrees.
    static float RollFor(float heading);
    ORVEL_DECLARE_METHOD(Update, void());
};

class FixedTextLabel : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FixedTextLabel)
public:
    static constexpr char kLabelChild[] = "Label";
    static constexpr char kFixedText[] = "Periphery";

    ORVEL_DECLARE_FIELD(label, managed::Ref<UILabel>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    // An empty text shows text 2071 instead.
    ORVEL_DECLARE_METHOD(SetText, void(System::String* text));
};

class NoticePanel : public PanelBase
{
    ORVEL_CLASS(NoticePanel)
public:
    static constexpr char kPrefabName[] = "NoticePanel";
    static constexpr char kCloseButton[] = "CloseButton";
    static constexpr char kTitleLabel[] = "Title";
    static constexpr char kBodyLabel[] = "Body";
    static constexpr char kFooterLabel[] = "Footer";

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<NoticePanel>);

    void Ctor() { PanelBase::Ctor(); }
    static managed::NullChecked<NoticePanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* sender));
};

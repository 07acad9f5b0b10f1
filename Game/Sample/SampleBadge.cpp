#include "Game/Sample/SampleBadge.h"

#include <cstdio>
#include <string>

#include "Game/Sample/SampleBadgePictures.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaAnimationPlayer.h"
#include "Toolkits/UI/PexaEngineSprite.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;
using namespace samplebadge;

ORVEL_DEFINE_CLASS(SampleBadge, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleBadge") {}

namespace
{
// The frame steps logged after the first picture: enough to show the order, few enough to keep the log short.
constexpr int32_t kBadgeLoggedSteps = 5;

void BadgeLog(const std::string& text)
{
    Debug::Log(String::New("SampleBadge: " + text).Borrow());
}

std::string BadgeNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

Color BadgeColor(const uint8_t* rgb)
{
    return Color(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
}

// Frame `frame`'s picture at its place on the strip: a dark rim round the fill, and frame + 1 cream dots
// (3 x 6 pixels, 3 apart) centred in the middle.
void DrawBadgeFrame(Texture2D* strip, int32_t frame)
{
    const int32_t w = kFrameWidth, h = kFrameHeight, left = frame * w;
    const int32_t dots = frame + 1, dotsWidth = dots * kDotWidth + (dots - 1) * kDotWidth, dotsLeft = (w - dotsWidth) / 2;
    for (int32_t y = 0; y < h; ++y)
    {
        for (int32_t x = 0; x < w; ++x)
        {
            const bool rim = x == 0 || x == w - 1 || y == 0 || y == h - 1;
            const int32_t inDots = x - dotsLeft;
            const bool dot = !rim && inDots >= 0 && inDots < dotsWidth && inDots % (2 * kDotWidth) < kDotWidth &&
                             y >= kDotsBottom && y < kDotsBottom + kDotHeight;
            const Color color = rim ? BadgeColor(kRimColor)
                                    : dot ? BadgeColor(kDotColor) : BadgeColor(kFillColors[frame]);
            strip->SetPixel(left + x, y, color);
        }
    }
}
} // namespace

void SampleBadge::Start()
{
    Ref<Texture2D> strip = managed::New<Texture2D>(kFrameWidth * kFrameCount, kFrameHeight, TextureFormat::ARGB32, false);
    strip->set_filterMode(FilterMode::Point);
    Ref<managed::Array<Sprite>> pictures = managed::Array<Sprite>::New(kFrameCount);
    for (int32_t i = 0; i < kFrameCount; ++i)
    {
        DrawBadgeFrame(strip.Get(), i);
        (*pictures)[i] = Sprite::Create(strip.Get(), Rect(static_cast<float>(i * kFrameWidth), 0.0f,
                                                          static_cast<float>(kFrameWidth), static_cast<float>(kFrameHeight)));
    }
    strip->Apply();
    frames = pictures;

    Ref<GameObject> own = get_gameObject();
    Ref<PexaEngineSprite> picture = PexaTools::AddWidget<PexaEngineSprite>(own.Get());
    widget = picture;
    Ref<GameObject> pictureObject = picture->get_gameObject();
    pictureObject->set_name(String::New("Badge Picture").Borrow());
    picture->set_pivot(PexaWidget::Pivot::Center);
    picture->set_engineSprite((*pictures)[0].Get());
    picture->set_width(kStartWidth);
    picture->set_height(kStartHeight);
    const Vector4 box = picture->get_drawBox();
    picture->SnapToPixels();
    BadgeLog("drawn box " + BadgeNumber(box.x) + " " + BadgeNumber(box.y) + " " + BadgeNumber(box.z) + " " +
             BadgeNumber(box.w) + " on " + std::to_string(kStartWidth) + "x" + std::to_string(kStartHeight) +
             ", snapped to " + std::to_string(picture->get_width()) + "x" + std::to_string(picture->get_height()));
    Ref<Transform> pictureTransform = pictureObject->get_transform();
    pictureTransform->set_localScale(Vector3(kScale, kScale, 1.0f));

    Ref<PexaEngineSpriteFrames> stepper = pictureObject->AddComponent<PexaEngineSpriteFrames>();
    stepper->frames = pictures;
    stepper->framesPerSecond = kFramesPerSecond;

    PexaTools::AttachBoxCollider(pictureObject.Get(), false);
    Ref<PexaEventSink> sink = PexaEventSink::For(pictureObject.Get());
    sink->onClick = PexaEventSink::Handler::Combine(sink->onClick,
                                                    PexaEventSink::Handler::Create<&SampleBadge::OnBadgeTapped>(this).Borrow());

    // The clip's state on the script side: its name and length from the bundle's clip.
    Ref<Animation> legacy = pictureObject->AddComponent<Animation>();
    animation = legacy;
    if (Ref<AnimationClip> clip = m_Clip; Object::op_Implicit(clip.Get()) && Object::op_Implicit(legacy.Get()))
    {
        clipName = clip->get_name();
        legacy->AddClip(clip.Get(), clipName.Get());
        BadgeLog("clip " + clipName->ToUtf8() + " of " + BadgeNumber(clip->get_length()) + " s");
    }
}

void SampleBadge::Update()
{
    Ref<PexaEngineSprite> picture = widget;
    Ref<managed::Array<Sprite>> pictures = frames;
    if (!Object::op_Implicit(picture.Get()) || pictures == nullptr || loggedSteps > kBadgeLoggedSteps)
        return;
    Ref<Sprite> shown = picture->get_engineSprite();
    for (int32_t i = 0; i < pictures->get_Length(); ++i)
    {
        if ((*pictures)[i] != shown || i == shownFrame)
            continue;
        shownFrame = i;
        ++loggedSteps;
        BadgeLog("frame " + std::to_string(i));
        break;
    }
}

void SampleBadge::OnBadgeTapped(GameObject*)
{
    Ref<Animation> legacy = animation;
    if (!Object::op_Implicit(legacy.Get()) || clipName == nullptr)
        return;
    Ref<PexaAnimationPlayer> player = PexaAnimationPlayer::Play(legacy.Get(), clipName.Get(), PlayDirection::Toggle);
    if (player == nullptr)
        return;
    EventDelegate::Add(player->onFinished.Get(), EventDelegate::Callback::Create<&SampleBadge::OnClipEnded>(this).Borrow());
    BadgeLog(std::string("tapped, the clip plays ") +
             (player->lastDirection == PlayDirection::Reverse ? "in reverse" : "forward"));
}

void SampleBadge::OnClipEnded()
{
    Ref<PexaAnimationPlayer> player = PexaAnimationPlayer::current;
    Ref<Animation> legacy = animation;
    if (player == nullptr || !Object::op_Implicit(legacy.Get()))
        return;
    Ref<AnimationState> state = legacy->get_Item(clipName.Get());
    BadgeLog(std::string("the clip ended ") + (player->lastDirection == PlayDirection::Reverse ? "in reverse" : "forward") +
             " at " + BadgeNumber(state == nullptr ? 0.0f : state->get_time()) + " s");
}

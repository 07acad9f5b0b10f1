#include "Toolkits/Skrimkit/Demos/skrimDemoAnimController.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/Skrimkit/Animation/skrimAnimationClip.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"
#include "Toolkits/Skrimkit/Demos/skrimSpriteDemoTexts.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::GUILayout;
using OrvelEngine::LayoutOptions;
using CompletionHandler = managed::Delegate<void(skrimSpriteAnimator*, skrimAnimationClip*)>;
using FrameEventHandler = managed::Delegate<void(skrimSpriteAnimator*, skrimAnimationClip*, int32_t)>;

ORVEL_DEFINE_CLASS(skrimDemoAnimController, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimDemoAnimController") {}

namespace
{
constexpr float kButtonWidth = 100.0f;
constexpr float kChainGap = 20.0f;
constexpr float kPopupSeconds = 1.0f;

void Label(int32_t index)
{
    Ref<System::String> text = System::String::New(spritedemo::kAnimLabels[index]);
    GUILayout::Label(text.Get(), nullptr);
}

bool Button(const char* caption, LayoutOptions* width)
{
    Ref<System::String> text = System::String::New(caption);
    return GUILayout::Button(text.Get(), width);
}

void ShowPopup(skrimTextMesh* popup, bool shown) { managed::NullCheck(popup)->get_gameObject()->SetActive(shown); }
} // namespace

void skrimDemoAnimController::Start()
{
    animator = GetComponent<skrimSpriteAnimator>();
    managed::NullCheck(animator.Get())->onFrameEvent += FrameEventHandler::Create<&skrimDemoAnimController::OnAnimationEvent>(this);
    ShowPopup(popupText.Get(), false);
}

void skrimDemoAnimController::PlayClip(int32_t clip)
{
    Ref<System::String> name = System::String::New(spritedemo::kClips[clip]);
    managed::NullCheck(animator.Get())->Play(name.Get());
}

void skrimDemoAnimController::OnGUI()
{
    Ref<skrimDemoAnimController> keep(this);
    Ref<LayoutOptions> width = LayoutOptions::New(1);
    (*width)[0] = GUILayout::Width(kButtonWidth);
    GUILayout::BeginVertical(nullptr);
    for (int32_t i = 0; i < 4; ++i)
    {
        Label(i);
        if (Button(spritedemo::kAnimButtons[i], width.Get()))
            PlayClip(i);
    }
    Label(4);
    GUILayout::BeginHorizontal(nullptr);
    if (Button(spritedemo::kAnimButtonPair, width.Get()))
        PlayClip(4);
    if (Button(spritedemo::kAnimButtonPair, width.Get()))
        PlayClip(5);
    GUILayout::EndHorizontal();
    Label(5);
    GUILayout::Space(kChainGap);
    Label(6);
    if (Button(spritedemo::kChainCaption, width.Get()))
        ChainClips();
    Label(7);
    if (Button(spritedemo::kAnimButtons[4], width.Get()))
        PlayClip(6);
    Label(8);
    GUILayout::EndVertical();
}

void skrimDemoAnimController::ChainClips()
{
    PlayClip(2);
    // Replaces whatever completion callback is there, so two presses chain once.
    managed::NullCheck(animator.Get())->onClipCompleted.m_Handlers =
        CompletionHandler::Create<&skrimDemoAnimController::OnChainedClipCompleted>(this);
}

void skrimDemoAnimController::OnChainedClipCompleted(skrimSpriteAnimator*, skrimAnimationClip*)
{
    Ref<System::String> line = System::String::New(spritedemo::kChainCaption);
    OrvelEngine::Debug::Log(line.Get());
    PlayClip(3);
    animator->onClipCompleted.m_Handlers = nullptr;
}

void skrimDemoAnimController::OnAnimationEvent(skrimSpriteAnimator* sender, skrimAnimationClip* clip, int32_t frame)
{
    std::string text = managed::NullCheck(sender)->get_name()->ToUtf8();
    text += spritedemo::kEventJoinA;
    text += managed::NullCheck(clip)->name->ToUtf8();
    text += spritedemo::kEventJoinB;
    Ref<skrimAnimationFrame> eventFrame = clip->GetFrame(frame);
    if (eventFrame != nullptr && eventFrame->eventText != nullptr)
        text += eventFrame->eventText->ToUtf8();
    StartCoroutine(PopupTextRoutine(System::String::New(text)));
}

managed::Enumerator skrimDemoAnimController::PopupTextRoutine(Ref<System::String> text)
{
    Ref<skrimDemoAnimController> keep(this);
    Ref<skrimTextMesh> popup = popupText;
    managed::NullCheck(popup.Get())->set_text(text.Get());
    skrimTextMesh::FlushPendingCommits();
    ShowPopup(popup.Get(), true);
    OrvelEngine::Color top = popup->get_color();
    OrvelEngine::Color bottom = popup->get_bottomColor();
    for (float elapsed = 0.0f; elapsed < kPopupSeconds; elapsed += OrvelEngine::Time::get_deltaTime())
    {
        // Opaque for the first half, then a linear fade to clear.
        float alpha = OrvelEngine::Mathf::Clamp01((1.0f - elapsed / kPopupSeconds) * 2.0f);
        top.a = alpha;
        bottom.a = alpha;
        popup->set_color(top);
        popup->set_bottomColor(bottom);
        skrimTextMesh::FlushPendingCommits();
        co_yield nullptr;
    }
    ShowPopup(popup.Get(), false);
}
} // namespace Skrimkit

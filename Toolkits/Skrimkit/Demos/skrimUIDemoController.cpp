#include "Toolkits/Skrimkit/Demos/skrimUIDemoController.h"

#include <limits>

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Object.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIProgressBar.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollbar.h"
#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::Object;
using Action = managed::Delegate<void()>;

ORVEL_DEFINE_CLASS(skrimUIDemoController, skrimUIDemoBase, "Assembly-CSharp-firstpass.dll", "", "skrimUIDemoController") {}

namespace
{
constexpr float kFillPerSecond = 0.5f;
constexpr float kFollowSmoothSeconds = 0.5f;
} // namespace

void skrimUIDemoController::Ctor() { skrimUIDemoBase::Ctor(); }

void skrimUIDemoController::Start()
{
    ShowObject(managed::NullCheck(firstWindow.Get())->get_transform().Get());
    HideObject(managed::NullCheck(secondWindow.Get())->get_transform().Get());
}

void skrimUIDemoController::OnEnable()
{
    managed::NullCheck(firstButton.Get())->OnClick += Action::Create<&skrimUIDemoController::ShowFirstWindow>(this);
    managed::NullCheck(secondButton.Get())->OnClick += Action::Create<&skrimUIDemoController::ShowSecondWindow>(this);
}

void skrimUIDemoController::OnDisable()
{
    if (firstButton != nullptr)
        firstButton->OnClick -= Action::Create<&skrimUIDemoController::ShowFirstWindow>(this);
    if (secondButton != nullptr)
        secondButton->OnClick -= Action::Create<&skrimUIDemoController::ShowSecondWindow>(this);
}

void skrimUIDemoController::ShowFirstWindow()
{
    progressTime = 0.0f;
    HideWindow(secondWindow->get_transform().Get());
    ShowWindow(firstWindow->get_transform().Get());
    currentWindow = firstWindow;
}

void skrimUIDemoController::ShowSecondWindow()
{
    progressTime = 0.0f;
    if (Object::op_Inequality(currentWindow.Get(), secondWindow.Get()))
    {
        progressBar->set_Value(0.0f);
        currentWindow = secondWindow;
        StartCoroutine(ProgressRoutine());
    }
    HideWindow(firstWindow->get_transform().Get());
    ShowWindow(secondWindow->get_transform().Get());
}

managed::Enumerator skrimUIDemoController::ProgressRoutine()
{
    Ref<skrimUIDemoController> keep(this);
    auto stillSecond = [this] { return Object::op_Equality(currentWindow.Get(), secondWindow.Get()); };
    while (stillSecond() && progressBar->get_Value() < 1.0f)
    {
        progressBar->set_Value(progressTime * kFillPerSecond);
        co_yield nullptr;
        progressTime += skrimUIUnscaledTime::deltaTime;
    }
    while (stillSecond())
    {
        float velocity = progressVelocity;
        progressBar->set_Value(OrvelEngine::Mathf::SmoothDamp(progressBar->get_Value(), slider->get_Value(), velocity,
                                                              kFollowSmoothSeconds, std::numeric_limits<float>::infinity(),
                                                              skrimUIUnscaledTime::deltaTime));
        progressVelocity = velocity;
        co_yield nullptr;
    }
}
} // namespace Skrimkit

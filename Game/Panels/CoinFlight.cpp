#include "Game/Panels/CoinFlight.h"

#include <string_view>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace coinflight
{
using managed::Ref;
using OrvelEngine::Vector3;

void FlyCoin(OrvelEngine::GameObject* coin, Vector3 end, Vector3 via, OrvelEngine::GameObject* panel, const char* arrivedMessage,
             HashTweenKit::EaseType easing)
{
    namespace texts = HashTweenTexts;
    Ref<managed::Array<Vector3>> path = managed::Array<Vector3>::New(3);
    (*path)[0] = coin->get_transform()->get_position();
    (*path)[1] = via;
    (*path)[2] = end;
    Ref<managed::Array<System::Object>> pairs = managed::Array<System::Object>::New(14);
    int32_t at = 0;
    const auto put = [&](std::string_view key, Ref<System::Object> value) {
        (*pairs)[at++] = managed::InternLiteral(key);
        (*pairs)[at++] = value;
    };
    put(texts::kPosition, managed::Box(end));
    put(texts::kDuration, managed::Box(1.0f));
    put(texts::kPath, path);
    put(texts::kEasing, managed::Box(easing));
    put(texts::kCompleteMessage, System::String::New(arrivedMessage));
    put(texts::kCompleteMessageTarget, Ref<OrvelEngine::GameObject>(panel));
    put(texts::kCompleteMessageArg, Ref<OrvelEngine::GameObject>(coin));
    HashTweenKit::HashTween::MoveTo(coin, HashTweenKit::HashTween::MakeArgs(pairs.Get()).Get());
}
} // namespace coinflight

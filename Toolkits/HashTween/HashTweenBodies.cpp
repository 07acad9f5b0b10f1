#include "Toolkits/HashTween/HashTweenBodies.h"

#include <string>

#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/TypeLookup.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace HashTweenKit::bodies
{
namespace
{
// Classes register at start-up, before any tween runs: the class (or its absence) is looked up once.
const managed::ClassRecord* BodiesClass()
{
    static const managed::ClassRecord* const bodyClass =
        managed::FindTypeByName(std::string(HashTweenTexts::kBodyTypeName).c_str(), nullptr);
    return bodyClass;
}

const managed::MethodRecord* BodiesMethod(const char* method)
{
    const managed::ClassRecord* bodyClass = BodiesClass();
    return bodyClass != nullptr ? bodyClass->FindMethod(method, 1, managed::kSearchInstanceOnly) : nullptr;
}

void BodiesInvoke(OrvelEngine::Component* body, const managed::MethodRecord* move, void* argument)
{
    if (body == nullptr || move == nullptr)
        return;
    void* args[] = {argument};
    managed::Ref<System::Object> exception;
    managed::InvokeMethod(move, body, args, &exception);
    if (exception != nullptr)
        managed::Raise(managed::Cast<System::Exception>(exception));
}
} // namespace

managed::Ref<OrvelEngine::Component> BodyOf(OrvelEngine::GameObject* go)
{
    const managed::ClassRecord* bodyClass = BodiesClass();
    if (bodyClass == nullptr || go == nullptr)
        return nullptr;
    return go->GetComponent(managed::GetTypeObject(bodyClass));
}

void MoveBody(OrvelEngine::Component* body, OrvelEngine::Vector3 position)
{
    static const managed::MethodRecord* const move = BodiesMethod("MovePosition");
    BodiesInvoke(body, move, &position);
}

void TurnBody(OrvelEngine::Component* body, OrvelEngine::Quaternion rotation)
{
    static const managed::MethodRecord* const turn = BodiesMethod("MoveRotation");
    BodiesInvoke(body, turn, &rotation);
}
} // namespace HashTweenKit::bodies

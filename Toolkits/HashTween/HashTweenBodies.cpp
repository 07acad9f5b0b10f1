#include "Toolkits/HashTween/HashTweenBodies.h"

#include <string>

#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/TypeLookup.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace HashTweenKit::bodies
{
namespace
{
const managed::ClassRecord* BodiesClass()
{
    return managed::FindTypeByName(std::string(HashTweenTexts::kBodyTypeName).c_str(), nullptr);
}

void BodiesInvoke(OrvelEngine::Component* body, const char* method, void* argument)
{
    const managed::ClassRecord* bodyClass = BodiesClass();
    const managed::MethodRecord* move =
        bodyClass != nullptr ? bodyClass->FindMethod(method, 1, managed::kSearchInstanceOnly) : nullptr;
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
    BodiesInvoke(body, "MovePosition", &position);
}

void TurnBody(OrvelEngine::Component* body, OrvelEngine::Quaternion rotation)
{
    BodiesInvoke(body, "MoveRotation", &rotation);
}
} // namespace HashTweenKit::bodies

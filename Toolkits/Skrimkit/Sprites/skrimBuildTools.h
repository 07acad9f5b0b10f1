#pragma once
// The component adder the toolkit's builders use for the engine components of the objects they make.
#include "ScriptAPI/GameObject.h"

namespace Skrimkit
{
class skrimBuildTools : public System::Object
{
    ORVEL_CLASS(skrimBuildTools)
public:
    // A new T on the object; a null object raises the null-reference exception.
    template <typename T>
    static managed::Ref<T> AddComponent(OrvelEngine::GameObject* gameObject)
    {
        managed::NullCheck(gameObject);
        return gameObject->AddComponent<T>();
    }
};
} // namespace Skrimkit

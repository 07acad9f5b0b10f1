#pragma once
// What the scene benchmarks share: a text file read whole, engine objects made by class and reset, and game
// objects with their transform, active and kept for the program.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace scenebench
{
inline std::string ReadText(const char* path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class T>
T* Create(int32_t classID = T::kClassID, MemLabelId label = kMemBaseObject)
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(classID, 0, label, kCreateObjectDefault));
    object->Reset();
    return object;
}

inline Orvel::GameObject* NewObject(std::vector<Orvel::GameObject*>& kept)
{
    Orvel::GameObject* gameObject = Create<Orvel::GameObject>();
    gameObject->AttachComponent(*Create<Orvel::Transform>());
    gameObject->SetActive(true);
    kept.push_back(gameObject);
    return gameObject;
}
} // namespace scenebench

#pragma once
// What the tests that run the player on the sample bundle share: the errors the run logged (the script manager's
// notes on engine classes the script API lacks aside) and the level's game objects by name.
#include <cstdarg>
#include <string>
#include <vector>

#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Log.h"

namespace samplerun
{
inline std::vector<std::string>& Errors()
{
    static std::vector<std::string> errors;
    return errors;
}

inline void RecordErrors(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                         uint32_t mode, int32_t)
{
    if (message.rfind("Unable to find type ", 0) == 0 || message.rfind("Unable to find method ", 0) == 0)
        return;
    if ((mode & (LogModeError | LogModeAssert | LogModeFatal)) != 0)
        Errors().push_back(message);
}

inline int Silent(int, const char*, va_list) { return 0; }

inline Orvel::GameObject* FindGameObject(const char* name)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(Orvel::GameObject::kClassID, &objects, false);
    for (Object* object : objects)
        if (std::string(static_cast<Orvel::GameObject*>(object)->GetName()) == name)
            return static_cast<Orvel::GameObject*>(object);
    return nullptr;
}
} // namespace samplerun

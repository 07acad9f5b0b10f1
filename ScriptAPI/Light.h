#pragma once
// OrvelEngine.Light: a light's colour (in the colour space the script gives) and its cookie texture.
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace OrvelEngine
{
class Light : public Behaviour
{
    ORVEL_CLASS(Light)
public:
    Color get_color();
    ORVEL_EXPOSE(get_color);
    void set_color(Color value);
    ORVEL_EXPOSE(set_color);
    // Null (or a destroyed texture) removes the cookie; the same texture again changes nothing.
    void set_cookie(Texture* value);
    ORVEL_EXPOSE(set_cookie);
};
} // namespace OrvelEngine

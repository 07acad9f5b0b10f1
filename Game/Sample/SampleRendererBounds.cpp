#include "Game/Sample/SampleRendererBounds.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Renderer.h"

using namespace OrvelEngine;
using managed::Ref;

void LogRendererBounds(Component& self, const char* owner, const char* when)
{
    Ref<Renderer> renderer = managed::Cast<Renderer>(self.get_renderer());
    if (renderer == nullptr)
    {
        Debug::LogError(System::String::New(std::string(owner) + " finds no renderer on the arm").Borrow());
        return;
    }
    const Bounds bounds = renderer->get_bounds();
    const Vector3 c = bounds.get_center(), e = bounds.get_extents();
    char text[192];
    std::snprintf(text, sizeof text, "%s: bounds %s: center (%.3f, %.3f, %.3f) extents (%.3f, %.3f, %.3f)", owner,
                  when, double(c.x), double(c.y), double(c.z), double(e.x), double(e.y), double(e.z));
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}

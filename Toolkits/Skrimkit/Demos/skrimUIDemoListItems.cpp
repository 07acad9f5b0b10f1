#include "Toolkits/Skrimkit/Demos/skrimUIDemoListItems.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Random.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoListTexts.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"

namespace Skrimkit::listdemo
{
using managed::Ref;
using OrvelEngine::Random;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

float Width(skrimUILayout* layout)
{
    managed::NullCheck(layout);
    return layout->GetMaxBounds().x - layout->GetMinBounds().x;
}

Ref<skrimUILayout> Clone(skrimUILayout* prototype)
{
    Ref<skrimUILayout> clone = managed::Cast<skrimUILayout>(OrvelEngine::Object::Instantiate(prototype).Get());
    if (clone == nullptr)
        managed::RaiseNullReference();
    return clone;
}

Ref<skrimUILayout> Clone(skrimUILayout* prototype, Transform* parent, Vector3 position)
{
    Ref<skrimUILayout> clone = Clone(prototype);
    Ref<Transform> place = clone->get_transform();
    place->set_parent(parent);
    place->set_localPosition(position);
    return clone;
}

OrvelEngine::Color RandomLightColour()
{
    float r = Random::Range(192, 255) / 255.0f;
    float g = Random::Range(192, 255) / 255.0f;
    float b = Random::Range(192, 255) / 255.0f;
    return OrvelEngine::Color(r, g, b, 1.0f);
}

namespace
{
Ref<Transform> Child(Transform* item, const char* child)
{
    Ref<System::String> name = System::String::New(child);
    return managed::NullCheck(item)->Find(name.Get());
}
} // namespace

void SetChildText(Transform* item, const char* child, const std::string& text)
{
    Ref<Transform> place = Child(item, child);
    Ref<skrimTextMesh> mesh = managed::NullCheck(place.Get())->GetComponent<skrimTextMesh>();
    Ref<System::String> value = System::String::New(text);
    managed::NullCheck(mesh.Get())->set_text(value.Get());
}

void SetSwatch(Transform* item, OrvelEngine::Color colour)
{
    Ref<Transform> place = Child(item, kSpriteChild);
    Ref<skrimBaseSprite> sprite = managed::NullCheck(place.Get())->GetComponent<skrimBaseSprite>();
    managed::NullCheck(sprite.Get())->set_color(colour);
}
} // namespace Skrimkit::listdemo

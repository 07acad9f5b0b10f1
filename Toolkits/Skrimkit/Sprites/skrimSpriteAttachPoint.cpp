#include "Toolkits/Skrimkit/Sprites/skrimSpriteAttachPoint.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
using TransformList = System::Collections::Generic::List<Transform>;
using SpriteChangedHandler = managed::Delegate<void(skrimBaseSprite*)>;

ORVEL_DEFINE_CLASS(skrimSpriteAttachPoint, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimSpriteAttachPoint")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Sprite/skrimSpriteAttachPoint"_s);
    });
}

namespace
{
constexpr int32_t kAttachInitialMarks = 32;

float AttachSign(float value)
{
    return value < 0.0f ? -1.0f : 1.0f;
}
} // namespace

void skrimSpriteAttachPoint::Ctor()
{
    pointTransforms = managed::New<TransformList>();
    pointUsed = Array<bool>::New(kAttachInitialMarks);
}

void skrimSpriteAttachPoint::Awake()
{
    if (sprite == nullptr)
    {
        Ref<OrvelEngine::GameObject> owner = get_gameObject();
        sprite = owner->GetComponent<skrimBaseSprite>();
        if (sprite != nullptr)
        {
            Ref<skrimBaseSprite> shown = sprite;
            UpdateAttachPoints(shown.Get());
        }
    }
}

void skrimSpriteAttachPoint::OnEnable()
{
    if (sprite != nullptr)
        sprite->onSpriteChanged +=
            SpriteChangedHandler::Create<&skrimSpriteAttachPoint::UpdateAttachPoints>(this);
}

void skrimSpriteAttachPoint::OnDisable()
{
    if (sprite != nullptr)
        sprite->onSpriteChanged -=
            SpriteChangedHandler::Create<&skrimSpriteAttachPoint::UpdateAttachPoints>(this);
}

void skrimSpriteAttachPoint::UpdateAttachPoints(skrimBaseSprite* changed)
{
    Ref<skrimSpriteAttachPoint> keep(this);
    Ref<skrimBaseSprite> shown(changed);
    Ref<skrimSpriteInfo> record = managed::NullCheck(changed)->get_CurrentSprite();
    if (record == nullptr || record->attachPoints == nullptr)
        return;
    Ref<Array<skrimAttachPointInfo>> points = record->attachPoints;
    if (pointTransforms == nullptr)
        pointTransforms = managed::New<TransformList>();
    Ref<TransformList> list = pointTransforms;
    const int32_t needed = points->get_Length() > list->get_Count() ? points->get_Length() : list->get_Count();
    if (pointUsed == nullptr || pointUsed->get_Length() < needed)
        pointUsed = Array<bool>::New(needed > kAttachInitialMarks ? needed : kAttachInitialMarks);
    const Vector3 s = changed->get_scale();
    for (int32_t p = 0; p < points->get_Length(); ++p)
    {
        Ref<skrimAttachPointInfo> point = (*points)[p];
        Ref<String> name = managed::NullCheck(point.Get())->name;
        bool matched = false;
        for (int32_t i = 0; i < list->get_Count(); ++i)
        {
            Ref<Transform> t = list->get_Item(i);
            if (!OrvelEngine::Object::op_Implicit(t.Get()))
                continue;
            Ref<OrvelEngine::GameObject> child = t->get_gameObject();
            Ref<String> childName = child->get_name();
            if (!String::Equals(childName.Get(), name.Get()))
                continue;
            matched = true;
            (*pointUsed)[i] = true;
            Place(t.Get(), point.Get(), s);
        }
        if (matched)
            continue;
        Ref<OrvelEngine::GameObject> created = managed::New<OrvelEngine::GameObject>(name.Get());
        Ref<Transform> t = created->get_transform();
        Ref<Transform> own = get_transform();
        t->set_parent(own.Get());
        Place(t.Get(), point.Get(), s);
        const int32_t index = list->get_Count();
        if (index >= pointUsed->get_Length())
        {
            Ref<Array<bool>> grown = Array<bool>::New(index * 2 + 1);
            for (int32_t k = 0; k < pointUsed->get_Length(); ++k)
                (*grown)[k] = (*pointUsed)[k];
            pointUsed = grown;
        }
        (*pointUsed)[index] = true;
        list->Add(t);
    }
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        Ref<Transform> t = list->get_Item(i);
        if (hideAbsentPoints && OrvelEngine::Object::op_Implicit(t.Get()))
        {
            Ref<OrvelEngine::GameObject> child = t->get_gameObject();
            const bool used = (*pointUsed)[i];
            if (used && !child->get_activeSelf())
                child->SetActive(true);
            else if (!used && child->get_activeSelf())
                child->SetActive(false);
        }
        (*pointUsed)[i] = false;
    }
}

void skrimSpriteAttachPoint::Place(Transform* target, skrimAttachPointInfo* point, Vector3 s)
{
    target->set_localPosition(Vector3::Scale(point->position, s));
    target->set_localScale(s);
    target->set_localEulerAngles(Vector3(0.0f, 0.0f, point->angle * AttachSign(s.x) * AttachSign(s.y)));
}
} // namespace Skrimkit

#include "Toolkits/Skrimkit/Legacy/skrimBuildSettingsRecords.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Object;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
template <typename T>
using List = System::Collections::Generic::List<T>;

namespace
{
const char kFirstpass[] = "Assembly-CSharp-firstpass.dll";

bool SameText(System::String* a, System::String* b) { return System::String::Equals(a, b); }

bool SamePoints(Array<Vector2>* a, Array<Vector2>* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->get_Length() != b->get_Length())
        return false;
    for (int32_t i = 0; i < a->get_Length(); ++i)
        if (!((*a)[i] == (*b)[i]))
            return false;
    return true;
}

// A new array of copies of the islands (null stays null).
Ref<Array<skrimColliderIsland>> CopyIslands(Array<skrimColliderIsland>* source)
{
    if (source == nullptr)
        return nullptr;
    Ref<Array<skrimColliderIsland>> copy = Array<skrimColliderIsland>::New(source->get_Length());
    for (int32_t i = 0; i < source->get_Length(); ++i)
    {
        Ref<skrimColliderIsland> from = (*source)[i];
        if (from == nullptr)
            continue;
        Ref<skrimColliderIsland> island = managed::New<skrimColliderIsland>();
        island->CopyFrom(from.Get());
        (*copy)[i] = island;
    }
    return copy;
}

bool SameIslands(Array<skrimColliderIsland>* a, Array<skrimColliderIsland>* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->get_Length() != b->get_Length())
        return false;
    for (int32_t i = 0; i < a->get_Length(); ++i)
    {
        Ref<skrimColliderIsland> left = (*a)[i], right = (*b)[i];
        if (left == nullptr || right == nullptr ? left != right : !left->CompareTo(right.Get()))
            return false;
    }
    return true;
}

// A new list of copies made by each element's CopyFrom (null stays null, null elements stay null).
template <typename T>
Ref<List<T>> CopyList(List<T>* source)
{
    if (source == nullptr)
        return nullptr;
    Ref<List<T>> copy = managed::New<List<T>>();
    for (Ref<T> item : *source)
    {
        Ref<T> element;
        if (item != nullptr)
        {
            element = managed::New<T>();
            element->CopyFrom(item.Get());
        }
        copy->Add(element);
    }
    return copy;
}

template <typename T>
bool SameList(List<T>* a, List<T>* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->get_Count() != b->get_Count())
        return false;
    for (int32_t i = 0; i < a->get_Count(); ++i)
    {
        Ref<T> left = a->get_Item(i), right = b->get_Item(i);
        if (left == nullptr || right == nullptr ? left != right : !left->CompareTo(right.Get()))
            return false;
    }
    return true;
}

bool Present(Object* object) { return Object::op_Implicit(object); }
} // namespace

ORVEL_DEFINE_CLASS(skrimColliderIsland, System::Object, kFirstpass, "", "skrimColliderIsland") { c.Serializable(); }

void skrimColliderIsland::Ctor()
{
    connected = true;
    points = Array<Vector2>::New(0);
}

bool skrimColliderIsland::IsValid()
{
    const int32_t count = points != nullptr ? points->get_Length() : 0;
    return connected ? count >= 3 : count >= 2;
}

void skrimColliderIsland::CopyFrom(skrimColliderIsland* source)
{
    managed::NullCheck(source);
    connected = source->connected;
    Ref<Array<Vector2>> from = source->points;
    if (from == nullptr)
    {
        points = nullptr;
        return;
    }
    Ref<Array<Vector2>> copy = Array<Vector2>::New(from->get_Length());
    for (int32_t i = 0; i < from->get_Length(); ++i)
        (*copy)[i] = (*from)[i];
    points = copy;
}

bool skrimColliderIsland::CompareTo(skrimColliderIsland* other)
{
    managed::NullCheck(other);
    return connected == other->connected && SamePoints(points.Get(), other->points.Get());
}

ORVEL_DEFINE_CLASS(skrimSourceSpriteItem, System::Object, kFirstpass, "", "skrimSourceSpriteItem") { c.Serializable(); }

void skrimSourceSpriteItem::Ctor() { name = System::String::Empty(); }

void skrimSourceSpriteItem::CopyFrom(skrimSourceSpriteItem* source)
{
    managed::NullCheck(source);
    name = source->name;
    kind = source->kind;
    position = source->position;
    size = source->size;
    order = source->order;
}

bool skrimSourceSpriteItem::CompareTo(skrimSourceSpriteItem* other)
{
    managed::NullCheck(other);
    return SameText(name.Get(), other->name.Get()) && kind == other->kind && position == other->position &&
           size == other->size && order == other->order;
}

ORVEL_DEFINE_CLASS(skrimSourceSprite, System::Object, kFirstpass, "", "skrimSourceSprite") { c.Serializable(); }

void skrimSourceSprite::Ctor()
{
    name = System::String::Empty();
    scale = Vector3(1.0f, 1.0f, 1.0f);
    padding = 4;
    islands = Array<skrimColliderIsland>::New(0);
    diceUnitX = 64;
    diceUnitY = 64;
    items = managed::New<List<skrimSourceSpriteItem>>();
    polygonMode = 1;
    attachPoints = managed::New<List<skrimAttachPointInfo>>();
}

void skrimSourceSprite::CopyFrom(skrimSourceSprite* source)
{
    managed::NullCheck(source);
    Ref<skrimSourceSprite> from(source);
    name = from->name;
    disableTrimming = from->disableTrimming;
    additive = from->additive;
    scale = from->scale;
    sourceReference = from->sourceReference;
    anchor = from->anchor;
    padding = from->padding;
    anchorX = from->anchorX;
    anchorY = from->anchorY;
    overrideMesh = from->overrideMesh;
    dice = from->dice;
    customGeometry = from->customGeometry;
    islands = CopyIslands(from->islands.Get());
    extractRegion = from->extractRegion;
    diceUnitX = from->diceUnitX;
    diceUnitY = from->diceUnitY;
    diceFilter = from->diceFilter;
    regionX = from->regionX;
    regionY = from->regionY;
    regionW = from->regionW;
    regionH = from->regionH;
    colliderType = from->colliderType;
    colliderConvex = from->colliderConvex;
    colliderSmoothSpheres = from->colliderSmoothSpheres;
    colliderCapMin = from->colliderCapMin;
    colliderCapMax = from->colliderCapMax;
    physicsKind = from->physicsKind;
    fixedPolygon = from->fixedPolygon;
    boxValue0 = from->boxValue0;
    boxValue1 = from->boxValue1;
    boxValue2 = from->boxValue2;
    boxValue3 = from->boxValue3;
    boxValue4 = from->boxValue4;
    boxValue5 = from->boxValue5;
    items = CopyList(from->items.Get());
    boxMin = from->boxMin;
    boxMax = from->boxMax;
    islands2 = CopyIslands(from->islands2.Get());
    polygonMode = from->polygonMode;
    generateCollider = from->generateCollider;
    hasAttachPoints = from->hasAttachPoints;
    extraPadding = from->extraPadding;
    attachPoints = CopyList(from->attachPoints.Get());
}

Ref<skrimSourceSprite> skrimSourceSprite::Clone()
{
    Ref<skrimSourceSprite> copy = managed::New<skrimSourceSprite>();
    copy->CopyFrom(this);
    return copy;
}

bool skrimSourceSprite::CompareTo(skrimSourceSprite* other)
{
    managed::NullCheck(other);
    Ref<skrimSourceSprite> o(other);
    return SameText(name.Get(), o->name.Get()) && disableTrimming == o->disableTrimming && additive == o->additive &&
           scale == o->scale && sourceReference == o->sourceReference && anchor == o->anchor &&
           padding == o->padding && anchorX == o->anchorX && anchorY == o->anchorY &&
           overrideMesh == o->overrideMesh && dice == o->dice && customGeometry == o->customGeometry &&
           SameIslands(islands.Get(), o->islands.Get()) && extractRegion == o->extractRegion &&
           diceUnitX == o->diceUnitX && diceUnitY == o->diceUnitY && diceFilter == o->diceFilter &&
           regionX == o->regionX && regionY == o->regionY && regionW == o->regionW && regionH == o->regionH &&
           colliderType == o->colliderType && colliderConvex == o->colliderConvex &&
           colliderSmoothSpheres == o->colliderSmoothSpheres && colliderCapMin == o->colliderCapMin &&
           colliderCapMax == o->colliderCapMax && physicsKind == o->physicsKind && fixedPolygon == o->fixedPolygon &&
           boxValue0 == o->boxValue0 && boxValue1 == o->boxValue1 && boxValue2 == o->boxValue2 &&
           boxValue3 == o->boxValue3 && boxValue4 == o->boxValue4 && boxValue5 == o->boxValue5 &&
           SameList(items.Get(), o->items.Get()) && boxMin == o->boxMin && boxMax == o->boxMax &&
           SameIslands(islands2.Get(), o->islands2.Get()) && polygonMode == o->polygonMode &&
           generateCollider == o->generateCollider && hasAttachPoints == o->hasAttachPoints &&
           extraPadding == o->extraPadding && SameList(attachPoints.Get(), o->attachPoints.Get());
}

ORVEL_DEFINE_CLASS(skrimSourceScaleItem, System::Object, kFirstpass, "", "skrimSourceScaleItem") { c.Serializable(); }

void skrimSourceScaleItem::Ctor()
{
    scale = Vector3(1.0f, 1.0f, 1.0f);
    padding = 4;
}

ORVEL_DEFINE_CLASS(skrimSourceObjectSettings, System::Object, kFirstpass, "", "skrimSourceObjectSettings")
{
    c.Serializable();
}

void skrimSourceObjectSettings::Ctor()
{
    padding = 4;
    scale = Vector3(1.0f, 1.0f, 1.0f);
}

void skrimSourceObjectSettings::CopyFrom(skrimSourceObjectSettings* source)
{
    managed::NullCheck(source);
    Ref<skrimSourceObjectSettings> from(source);
    this->source = from->source;
    anchor = from->anchor;
    colliderType = from->colliderType;
    dice = from->dice;
    padding = from->padding;
    filter = from->filter;
    scale = from->scale;
    enabled = from->enabled;
    value0 = from->value0;
    value1 = from->value1;
    value2 = from->value2;
    value3 = from->value3;
    value4 = from->value4;
    value5 = from->value5;
    value6 = from->value6;
    value7 = from->value7;
    value8 = from->value8;
}

bool skrimSourceObjectSettings::CompareTo(skrimSourceObjectSettings* other)
{
    managed::NullCheck(other);
    Ref<skrimSourceObjectSettings> o(other);
    return source == o->source && anchor == o->anchor && colliderType == o->colliderType && dice == o->dice &&
           padding == o->padding && filter == o->filter && scale == o->scale && enabled == o->enabled &&
           value0 == o->value0 && value1 == o->value1 && value2 == o->value2 && value3 == o->value3 &&
           value4 == o->value4 && value5 == o->value5 && value6 == o->value6 && value7 == o->value7 &&
           value8 == o->value8;
}

Ref<System::String> skrimSourceObjectSettings::get_DisplayName()
{
    Ref<OrvelEngine::Object> object = source;
    return Present(object.Get()) ? object->get_name() : System::String::New("(no source object)");
}

ORVEL_DEFINE_CLASS(skrimSourceAssetSet, System::Object, kFirstpass, "", "skrimSourceAssetSet") { c.Serializable(); }

void skrimSourceAssetSet::Ctor() { colourMode = 1; }

void skrimSourceAssetSet::CopyFrom(skrimSourceAssetSet* source)
{
    managed::NullCheck(source);
    Ref<skrimSourceAssetSet> from(source);
    active = from->active;
    texture = from->texture;
    data = from->data;
    dupeCaps = from->dupeCaps;
    flipTextureY = from->flipTextureY;
    charPadX = from->charPadX;
    material = from->material;
    output = from->output;
    targetHeight = from->targetHeight;
    targetOrthoSize = from->targetOrthoSize;
    stamp = from->stamp;
    colourMode = from->colourMode;
}

bool skrimSourceAssetSet::IsValid()
{
    return active && Present(texture.Get()) && Present(data.Get()) && Present(material.Get()) &&
           Present(output.Get());
}

Ref<System::String> skrimSourceAssetSet::get_DisplayName()
{
    Ref<OrvelEngine::Object> first = texture;
    if (!Present(first.Get()) || !Present(data.Get()))
        return System::String::New("(missing source)");
    Ref<System::String> name = first->get_name();
    if (Present(material.Get()))
        return name;
    return System::String::Concat(name.Get(), System::String::New(" (no material)").Get());
}

ORVEL_DEFINE_CLASS(skrimLinkedItem, System::Object, kFirstpass, "", "skrimLinkedItem") { c.Serializable(); }

void skrimLinkedItem::Ctor() { name = System::String::Empty(); }

void skrimLinkedItem::CopyFrom(skrimLinkedItem* source)
{
    managed::NullCheck(source);
    name = source->name;
    target = source->target;
}

bool skrimLinkedItem::IsValid()
{
    return !System::String::IsNullOrEmpty(name.Get()) && Present(target.Get());
}

ORVEL_DEFINE_CLASS(skrimIndexedItem, System::Object, kFirstpass, "", "skrimIndexedItem") { c.Serializable(); }

void skrimIndexedItem::Ctor()
{
    name = System::String::Empty();
    index = -1;
}

void skrimIndexedItem::CopyFrom(skrimIndexedItem* source)
{
    managed::NullCheck(source);
    name = source->name;
    target = source->target;
    index = source->index;
}

bool skrimIndexedItem::CompareTo(skrimIndexedItem* other)
{
    managed::NullCheck(other);
    return SameText(name.Get(), other->name.Get()) && target == other->target && index == other->index;
}
} // namespace Skrimkit

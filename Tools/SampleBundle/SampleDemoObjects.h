#pragma once
// What the sprite toolkit's demonstration levels share when they write their objects: placed game objects, drawn
// objects (a mesh filter and renderer before their drawing behaviour), squares of a collection's white sprite and
// labels in the main data's toolkit font.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "Tools/SampleBundle/SampleScriptFields.h"

class SerializedFileWriter;

namespace sampledemoobjects
{
using Components = std::vector<std::pair<int32_t, int32_t>>;
// The field values the demonstrations' writers use most.
using samplescript::Colour;
using samplescript::Reference;
using samplescript::Vector;

struct Placed
{
    const char* name;
    float x, y, z;
    int32_t parent = 0;  // a transform
    std::vector<int32_t> children = {};
};

// A behaviour of the script with its class's fields; ok turns false when a value fits no field.
std::vector<uint8_t> Behaviour(int32_t gameObject, int32_t script, const char* className, const samplescript::FieldValues& values,
                               bool& ok);
// A game object and its transform, then its components.
void AddObject(SerializedFileWriter& file, int32_t id, const Placed& at, const Components& components);
// A game object, transform, mesh filter and renderer (through the material; 0 for a text mesh, which sets its
// font's), then the drawing behaviour the caller writes at id + 4 and the extra components.
void AddShown(SerializedFileWriter& file, int32_t id, const Placed& at, const Components& extra, int32_t material);
// A rectangle of a white sprite of the collection, tinted, width by height.
void AddSquare(SerializedFileWriter& file, int32_t id, const Placed& at, const uint8_t (&color)[3], float width, float height,
               int32_t collection, int32_t sprite, int32_t material, const Components& extra = {});
// A line of toolkit text in the main data's font, centred on its object, at the scale.
void AddText(SerializedFileWriter& file, int32_t id, const Placed& at, const char* text, const uint8_t (&color)[3], float scale,
             bool& ok);
} // namespace sampledemoobjects

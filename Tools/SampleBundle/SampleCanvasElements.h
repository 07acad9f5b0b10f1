#pragma once
// Canvas elements of the sample levels written from a list: each a game object with a rect transform and its
// parts (components with their bodies), under a parent element, its script assets first in the element list's
// range of local IDs and the objects after them in list order (so that IDs ascend as the file writer requires).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleCanvasUIBodies.h"
#include "Tools/SampleBundle/SampleScriptFields.h"

class SerializedFileWriter;

namespace samplecanvaselements
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kRendererClass = 222;
constexpr int32_t kCanvasClass = 223;
constexpr int32_t kRectClass = 224;

struct ScriptClass
{
    const char* name;
    const char* nameSpace;
    const char* image;
};

// A component of an element: its class and its body for the element's game object.
struct Part
{
    int32_t classID;
    std::function<bool(std::vector<uint8_t>& body, int32_t gameObject)> body;
};

// A script behaviour of the script asset at that local ID with its fields (by the class's full name).
Part Behaviour(int32_t scriptLocalID, const char* fullName, samplescript::FieldValues values);
Part Renderer();
// A root canvas of the render mode and sorting order.
Part RootCanvas(int32_t mode, int16_t sortingOrder);
// Anchored at the parent's centre: x right and y up from it.
samplecanvasui::RectLayout Centred(float x, float y, float width, float height);
samplescript::FieldValue Floats2(float x, float y);
samplescript::FieldValue Floats4(float x, float y, float z, float w);
// A reference to an object of this file by local ID.
samplescript::FieldValue Reference(int32_t localID);

class ElementList
{
public:
    // Script assets take the first IDs of [firstID, lastID]: ScriptID(i) is the i-th one's.
    ElementList(int32_t firstID, int32_t lastID, std::vector<ScriptClass> scripts, const char* what);
    int32_t ScriptID(int32_t index) const { return m_FirstID + index; }
    // The element's index; parent -1 for a root.
    int32_t Add(const std::string& name, const samplecanvasui::RectLayout& layout, int32_t parent, std::vector<Part> parts);
    // IDs for count objects (assets of the file) between the script assets and the elements; the first one.
    int32_t ReserveObjects(int32_t count);
    // The local ID of the element's part (its index in the parts given), once every element and reserve is in.
    int32_t PartID(int32_t element, int32_t part) const;
    // The script assets, then what addReserved adds (the reserved IDs, ascending), then the elements. False (with
    // a message) when the range is too small, a body cannot be made or addReserved fails.
    bool Write(SerializedFileWriter& file, const std::function<bool(SerializedFileWriter&)>& addReserved = {});

private:
    struct Element
    {
        std::string name;
        samplecanvasui::RectLayout layout;
        int32_t parent;
        std::vector<Part> parts;
        int32_t gameObjectID = 0;
        int32_t rectID = 0;
    };
    int32_t m_FirstID, m_LastID;
    std::vector<ScriptClass> m_Scripts;
    const char* m_What;
    int32_t m_Reserved = 0;
    std::vector<Element> m_Elements;
};
} // namespace samplecanvaselements

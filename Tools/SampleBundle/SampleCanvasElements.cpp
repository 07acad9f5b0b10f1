#include "Tools/SampleBundle/SampleCanvasElements.h"

#include <cstdio>
#include <utility>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplecanvaselements
{
Part Behaviour(int32_t scriptLocalID, const char* fullName, samplescript::FieldValues values)
{
    return Part{kBehaviourClass, [=](std::vector<uint8_t>& bytes, int32_t gameObject) {
                    ObjectBodyWriter body;
                    samplesprites::AddBehaviourHeader(body, gameObject, scriptLocalID);
                    const bool written = samplescript::WriteScriptFields(body, fullName, values);
                    bytes = body.Bytes();
                    return written;
                }};
}

Part Renderer()
{
    return Part{kRendererClass, [](std::vector<uint8_t>& body, int32_t gameObject) {
                    body = samplecanvasui::CanvasUIRendererBody(gameObject);
                    return true;
                }};
}

Part RootCanvas(int32_t mode, int16_t sortingOrder)
{
    return Part{kCanvasClass, [=](std::vector<uint8_t>& body, int32_t gameObject) {
                    body = samplecanvasui::CanvasUICanvasBody(gameObject, mode, 0, 100.0f, sortingOrder);
                    return true;
                }};
}

samplecanvasui::RectLayout Centred(float x, float y, float width, float height)
{
    samplecanvasui::RectLayout layout;
    layout.anchored[0] = x;
    layout.anchored[1] = y;
    layout.sizeDelta[0] = width;
    layout.sizeDelta[1] = height;
    return layout;
}

samplescript::FieldValue Floats2(float x, float y)
{
    return [=](ObjectBodyWriter& body) { body.Float(x).Float(y); };
}

samplescript::FieldValue Floats4(float x, float y, float z, float w)
{
    return [=](ObjectBodyWriter& body) { body.Float(x).Float(y).Float(z).Float(w); };
}

samplescript::FieldValue Reference(int32_t localID)
{
    return [=](ObjectBodyWriter& body) { body.PPtr(0, localID); };
}

ElementList::ElementList(int32_t firstID, int32_t lastID, std::vector<ScriptClass> scripts, const char* what)
    : m_FirstID(firstID), m_LastID(lastID), m_Scripts(std::move(scripts)), m_What(what)
{
}

int32_t ElementList::Add(const std::string& name, const samplecanvasui::RectLayout& layout, int32_t parent,
                         std::vector<Part> parts)
{
    m_Elements.push_back(Element{name, layout, parent, std::move(parts)});
    return static_cast<int32_t>(m_Elements.size()) - 1;
}

int32_t ElementList::ReserveObjects(int32_t count)
{
    const int32_t first = m_FirstID + static_cast<int32_t>(m_Scripts.size()) + m_Reserved;
    m_Reserved += count;
    return first;
}

int32_t ElementList::PartID(int32_t element, int32_t part) const
{
    int32_t next = m_FirstID + static_cast<int32_t>(m_Scripts.size()) + m_Reserved;
    for (int32_t i = 0; i < element; ++i)
        next += 2 + static_cast<int32_t>(m_Elements[size_t(i)].parts.size());
    return next + 2 + part;
}

bool ElementList::Write(SerializedFileWriter& file, const std::function<bool(SerializedFileWriter&)>& addReserved)
{
    for (size_t i = 0; i < m_Scripts.size(); ++i)
        file.AddObject(m_FirstID + static_cast<int32_t>(i), kScriptClass,
                       samplecanvasui::CanvasUIScriptIn(m_Scripts[i].name, m_Scripts[i].nameSpace, m_Scripts[i].image));
    if (addReserved && !addReserved(file))
        return false;
    int32_t next = m_FirstID + static_cast<int32_t>(m_Scripts.size()) + m_Reserved;
    for (Element& element : m_Elements)
    {
        element.gameObjectID = next++;
        element.rectID = next++;
        next += static_cast<int32_t>(element.parts.size());
    }
    if (next - 1 > m_LastID)
    {
        fprintf(stderr, "orvel-sample-bundle: the %s needs local IDs past %d\n", m_What, m_LastID);
        return false;
    }
    for (size_t index = 0; index < m_Elements.size(); ++index)
    {
        const Element& element = m_Elements[index];
        std::vector<std::pair<int32_t, int32_t>> components{{kRectClass, element.rectID}};
        for (size_t p = 0; p < element.parts.size(); ++p)
            components.emplace_back(element.parts[p].classID, element.rectID + 1 + static_cast<int32_t>(p));
        file.AddObject(element.gameObjectID, kGameObjectClass,
                       samplesprites::GameObjectBodyWith(element.name.c_str(), components));
        std::vector<int32_t> children;
        for (const Element& other : m_Elements)
            if (other.parent == static_cast<int32_t>(index))
                children.push_back(other.rectID);
        const int32_t parentRect = element.parent >= 0 ? m_Elements[size_t(element.parent)].rectID : 0;
        file.AddObject(element.rectID, kRectClass,
                       samplecanvasui::CanvasUIRectBody(element.gameObjectID, element.layout, children, parentRect));
        for (size_t p = 0; p < element.parts.size(); ++p)
        {
            std::vector<uint8_t> body;
            if (!element.parts[p].body(body, element.gameObjectID))
                return false;
            file.AddObject(element.rectID + 1 + static_cast<int32_t>(p), uint16_t(element.parts[p].classID), body);
        }
    }
    return true;
}
} // namespace samplecanvaselements

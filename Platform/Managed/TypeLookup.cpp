// Type lookup by (assembly-qualified) name.
#include "Platform/Managed/TypeLookup.h"

#include <string>
#include <string_view>

namespace managed
{
namespace
{
std::string_view TypeLookupTrim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The assembly part's attributes must each read "Key=Value".
bool TypeLookupAttributesWellFormed(std::string_view rest)
{
    while (!rest.empty())
    {
        size_t comma = rest.find(',');
        std::string_view attribute = TypeLookupTrim(rest.substr(0, comma));
        size_t equals = attribute.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == attribute.size())
            return false;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return true;
}

const ImageRecord* TypeLookupImage(std::string_view assembly)
{
    std::string name(assembly);
    if (const ImageRecord* image = GetImage((name + ".dll").c_str()))
        return image;
    return GetImage(name.c_str());
}

const ClassRecord* TypeLookupInImage(const ImageRecord* image, std::string_view fullName)
{
    if (image == nullptr)
        return nullptr;
    size_t dot = fullName.rfind('.');
    // Every class of an image is registered under its full name: no entry means no image has it,
    // and the first one registered is this image's first of that name when it is in this image.
    const ClassRecord* known = FindClassByFullName(fullName);
    if (known == nullptr)
        return nullptr;
    const std::string_view namePart = dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
    if (known->image == image && !known->isGenericInstance && known->name == namePart)
        return known;
    std::string namespaze = dot == std::string_view::npos ? std::string() : std::string(fullName.substr(0, dot));
    std::string name(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
    return ClassFromImage(image, namespaze.c_str(), name.c_str());
}
} // namespace

const ClassRecord* FindTypeByName(const char* name, const ImageRecord* callingImage)
{
    if (name == nullptr)
        return nullptr;
    std::string_view text(name);
    size_t comma = text.find(',');
    std::string_view typePart = TypeLookupTrim(text.substr(0, comma));
    int32_t arrayRank = 0;
    while (typePart.size() > 2 && typePart.substr(typePart.size() - 2) == "[]")
    {
        typePart.remove_suffix(2);
        ++arrayRank;
    }
    if (typePart.empty() || typePart.find_first_of("[]+`&*") != std::string_view::npos)
        return nullptr;
    const ClassRecord* found = nullptr;
    if (comma != std::string_view::npos)
    {
        std::string_view rest = text.substr(comma + 1);
        size_t next = rest.find(',');
        std::string_view assembly = TypeLookupTrim(rest.substr(0, next));
        if (assembly.empty() ||
            (next != std::string_view::npos && !TypeLookupAttributesWellFormed(rest.substr(next + 1))))
            return nullptr;
        found = TypeLookupInImage(TypeLookupImage(assembly), typePart);
    }
    else
    {
        found = TypeLookupInImage(callingImage, typePart);
        if (found == nullptr)
            found = TypeLookupInImage(GetCorlibImage(), typePart);
    }
    for (; found != nullptr && arrayRank > 0; --arrayRank)
        found = found->GetArrayClass();
    return found;
}
} // namespace managed

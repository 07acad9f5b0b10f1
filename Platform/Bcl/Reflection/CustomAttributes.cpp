#include "Platform/Bcl/Reflection/CustomAttributes.h"

#include <vector>

#include "Platform/Managed/Exception.h"

namespace managed
{
namespace
{
// Calls `each` with every attribute record of the class (and with inherit, of its bases) of the wanted
// class or one derived from it, until it returns false.
template <typename Each>
void ForEachMatchingAttribute(System::Type* type, System::Type* attributeType, bool inherit, Each each)
{
    const ClassRecord* klass = NullCheck(type)->Record();
    if (attributeType == nullptr)
        RaiseArgumentNull("attributeType");
    const ClassRecord* wanted = attributeType->Record();
    for (const ClassRecord* k = klass; k != nullptr; k = inherit ? k->parent : nullptr)
        for (const AttributeRecord& attribute : k->customAttributes)
            if (attribute.klass != nullptr && attribute.klass->IsSubclassOf(wanted) && !each(attribute))
                return;
}
} // namespace

bool IsDefined(System::Type* type, System::Type* attributeType, bool inherit)
{
    bool defined = false;
    ForEachMatchingAttribute(type, attributeType, inherit, [&](const AttributeRecord&) {
        defined = true;
        return false;
    });
    return defined;
}

Ref<Array<System::Object>> GetCustomAttributes(System::Type* type, System::Type* attributeType, bool inherit)
{
    std::vector<const AttributeRecord*> found;
    ForEachMatchingAttribute(type, attributeType, inherit, [&](const AttributeRecord& attribute) {
        found.push_back(&attribute);
        return true;
    });
    Ref<Array<System::Object>> result = Array<System::Object>::New(static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        (*result)[static_cast<int32_t>(i)] = found[i]->make(*found[i]);
    return result;
}
} // namespace managed

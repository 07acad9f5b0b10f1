#include "Platform/Bcl/Reflection/CustomAttributes.h"

#include <vector>

#include "Platform/Managed/Exception.h"

namespace managed
{
Ref<Array<System::Object>> GetCustomAttributes(System::Type* type, System::Type* attributeType, bool inherit)
{
    const ClassRecord* klass = NullCheck(type)->Record();
    if (attributeType == nullptr)
        RaiseArgumentNull("attributeType");
    const ClassRecord* wanted = attributeType->Record();
    std::vector<const AttributeRecord*> found;
    for (const ClassRecord* k = klass; k != nullptr; k = inherit ? k->parent : nullptr)
    {
        for (const AttributeRecord& attribute : k->customAttributes)
            if (attribute.klass != nullptr && attribute.klass->IsSubclassOf(wanted))
                found.push_back(&attribute);
    }
    Ref<Array<System::Object>> result = Array<System::Object>::New(static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        (*result)[static_cast<int32_t>(i)] = found[i]->make(*found[i]);
    return result;
}
} // namespace managed

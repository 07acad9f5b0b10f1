#include "Toolkits/Pools/PoolViewText.h"

#include "Toolkits/Pools/PoolTexts.h"

namespace PoolKit
{
using managed::Ref;
using System::String;
namespace texts = PoolTexts;

Ref<String> FramedNames(System::Collections::Generic::List<String>* names)
{
    std::u16string text(PoolText(texts::kViewOpen)->View());
    const int32_t count = names->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        if (i > 0)
            text += PoolText(texts::kViewSeparator)->View();
        Ref<String> name = names->get_Item(i);
        if (name != nullptr)
            text += name->View();
    }
    text += PoolText(texts::kViewClose)->View();
    return String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}

void RaiseReadOnlyView(std::string_view message)
{
    managed::Raise(managed::New<System::NotImplementedException>(PoolText(message)));
}
} // namespace PoolKit

// Fuzzes the outside clients' result texts through the channel manager into every adapter's handlers: the first
// byte picks the channel, the second the callback, the rest is the text (for the social response, the value of
// its table). Each must end handled or in a managed exception (the waiting panel and the message box the engine
// would give are missing here, which the handlers meet as such); nothing may read outside a text's fields.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Data/GameState.h"
#include "Game/Shell/ChannelAdapters.h"
#include "Game/Shell/ChannelManager.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Exception.h"

namespace
{
constexpr int32_t kChannelModes[] = {2, 3, 4, 5, 6, 7};
constexpr int32_t kChannelEntries[] = {3, 8, 9, 10, 11, 12};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int32_t mode = kChannelModes[data[0] % std::size(kChannelModes)];
    const int32_t entry = kChannelEntries[data[1] % std::size(kChannelEntries)];
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    managed::CatchManaged(
        [&] {
            GameState::get_Instance()->set_SceneState(data[0] % 5);
            managed::Ref<ChannelManager> manager = ChannelManager::get_Instance();
            manager->set_Channel(nullptr);
            manager->set_Mode(mode);
            managed::Ref<System::String> line = System::String::New(text);
            switch (entry)
            {
            case 3: manager->OnCallback3(line.Get()); break;
            case 8: manager->OnCallback8(line.Get()); break;
            case 10: manager->OnCallback10(line.Get()); break;
            case 11: manager->OnCallback11(line.Get()); break;
            case 12: manager->OnCallback12(line.Get()); break;
            default:
            {
                managed::Ref<System::Collections::Hashtable> values = managed::New<System::Collections::Hashtable>();
                values->set_Item(System::String::New("uid").Get(), line.Get());
                manager->OnCallback9(1, data[1] % 4, 22 + data[0] % 3, values.Get());
                break;
            }
            }
        },
        nullptr);
    return 0;
}

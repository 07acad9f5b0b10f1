#include "Game/Net/ConnectionFailureText.h"

#include <mutex>

namespace ConnectionFailureText
{
namespace
{
// Held only to copy the text: no runtime call happens under it.
std::mutex s_TextMutex;
std::string s_Text;
} // namespace

void Set(const std::string& text)
{
    std::lock_guard<std::mutex> lock(s_TextMutex);
    s_Text = text;
}

std::string Get()
{
    std::lock_guard<std::mutex> lock(s_TextMutex);
    return s_Text;
}
} // namespace ConnectionFailureText

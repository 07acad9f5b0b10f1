#pragma once
// Shared by the settings tests: binary write and read of an object through the engine's transfers,
// and a recorder of what is logged.
#include <string>
#include <vector>

#include "Runtime/Serialize/SerializeTypes.h"

class Object;

namespace settingstest
{
std::vector<UInt8> Write(Object& object);
void Read(Object& object, const std::vector<UInt8>& bytes);

// Everything logged while it lives; nothing reaches the console.
class LogRecorder
{
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    const std::vector<std::string>& Messages() const;
    bool Contains(const std::string& text) const;
};
} // namespace settingstest

#pragma once
// Render queue texts of the "Queue" tag: a queue name ("Geometry", "Transparent", ...; any letter case),
// optionally followed by a signed offset ("Geometry+1", "Transparent-100").

namespace Vitrail
{
// False when no queue name starts the text or what follows the name is not a number. Offsets that take the
// queue outside the int range are clamped to it.
bool ParseRenderQueue(const char* text, int& outQueue);
} // namespace Vitrail

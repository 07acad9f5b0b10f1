#pragma once
// The script components' filler of the user-authorization dialog slot.
namespace Orvel
{
void FillUserAuthorizationSlots();
void EmptyUserAuthorizationSlots();
} // namespace Orvel

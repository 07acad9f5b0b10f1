#pragma once
// The lobby panels' steps in the main road trace (on with the trace-main-road setting): what a person sees the menu
// bar, the mailbox, the leaderboard and the settings do, one line a step. Never a receipt, a password or a digest.
namespace LobbyPanelTrace
{
void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace LobbyPanelTrace

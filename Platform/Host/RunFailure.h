#pragma once
// A failure the run cannot go on from (a bundle file that cannot be read, a game server that cannot be reached
// or refuses the session, a script that fails while the game starts), as one line naming the file, the server or
// the message and the reason. On the phone the game's own message box is all a person sees of it; a host that
// drives the run (the player program) observes the report and ends the run with a failure status. The first
// report stands until it is withdrawn; later ones while it stands are not passed on.
#include <string>

namespace host
{
// True when an observer heard it (the caller need not log it as well).
bool ReportRunFailure(const std::string& line);
// A level that cannot be loaded: its name is kept for the game, which says so in its own message box, and the line
// is reported as above (empty: the file's own report already stands). The first name stays until the withdrawal.
bool ReportUnloadableLevel(const std::string& level, const std::string& line);
// The name of that level; empty when none.
std::string UnloadableLevel();
// The game went on after all (a reconnect went through): the standing failure is withdrawn.
void WithdrawRunFailure();
// The standing failure's line; empty when none stands.
std::string StandingRunFailure();

// Called with each report that comes to stand, and with an empty line when it is withdrawn; from the thread that
// reports (a loading thread among them).
typedef void (*RunFailureObserver)(const std::string& line);
void SetRunFailureObserver(RunFailureObserver observer);

// What a person does about a damaged file of a bundle that was generated (empty: the phone's own advice, to remove
// it and launch again); the host that knows how its bundles are written sets it.
void SetDamagedBundleAdvice(const std::string& advice);
std::string DamagedBundleAdvice();
// The line with the advice after it ("LINE; write the bundle again ..."), or the line alone without advice.
std::string WithDamagedBundleAdvice(const std::string& line);
} // namespace host

#pragma once
// The run's end on a failure the engine or the game reported (a bundle file that cannot be read, a game server
// that cannot be reached or refuses the session, a script that fails at start): the failure's line goes to
// standard error once, the game's own message box stays on the screen for a while, then the run ends with
// status 1. A failure the game recovers from in the meantime (a reconnect that goes through) ends nothing.

// giveUpSeconds: how long the run goes on after the failure, on the engine's clock (frameTime > 0: the stepped
// clock of --frame-time) or else the wall clock; below 0 the run goes on until it ends otherwise (a person at the
// window decides). The advice says how the bundle is written again.
void InstallRunFailureWatch(double giveUpSeconds, double frameTime, const char* bundleAdvice);
// At each presented frame: true when the run ends with this frame because of a failure.
bool RunFailureEndsRunAt(long long frame);
// Whether a failure stands: the run's exit status is 1 then.
bool RunFailureStands();

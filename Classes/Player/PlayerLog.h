#pragma once
// The player's log: the engine's console lines and the player's own, on standard output, with errors and
// warnings also on standard error, and a copy in a log file when asked for. Lines that only matter when looking
// into the machine (the driver's extension list, the script classes the engine looks for and does without) are
// printed with verbose on, as are the touches the input saw each frame; quiet prints warnings and errors only.
// The console shows what a person reads: no file-and-line trailers of the engine, no blank lines, no script
// stack trace under an informative line; the log file and verbose keep the engine's full form.
#include <string>

struct PlayerLogSettings
{
    bool verbose = false;
    bool quiet = false;
    // Informative lines that differ from four earlier ones only in their numbers are counted, not printed, and
    // the counts come at the end (PlayerLogSummariseRepeats); the log file keeps every line.
    bool brief = false;
    std::string file; // empty: no log file
};

// Takes the settings and opens the log file; false with the reason when the file cannot be written.
bool OpenPlayerLog(const PlayerLogSettings& settings, std::string& error);
// Puts the log in front of the engine's console; the hook set before it still sees every line (any hook installed
// later may chain to this one).
void InstallPlayerLog();
// One line for each kind of line brief held back: how many more came, and the first of them.
void PlayerLogSummariseRepeats();
// Sees each of the player's own lines below, whatever the log's level prints, as the console's hook sees the
// engine's: the watchers of --stop-after-log and the like wait for either kind.
typedef void (*PlayerLogWatcher)(const char* text);
void SetPlayerLogWatcher(PlayerLogWatcher watcher);
// Flushes and closes the log file.
void ClosePlayerLog();

// The player's own lines: informative ones (left out when quiet) and errors (always, on both streams).
void PlayerLogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PlayerLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Lines printed with verbose on only.
void PlayerLogDetail(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Audio test programs play through OpenAL's loopback device and never need a sound card. OpenAL reads
// its driver list once, at its first call, so choosing the null driver before main keeps every run of
// these programs (under ctest or by hand, on a machine with or without a sound server) off the
// machine's audio; the players a test starts inherit it. A driver list already in the environment is left as
// it is.
#include <cstdlib>

namespace
{
[[maybe_unused]] const bool s_NullAudioDriverChosen = setenv("ALSOFT_DRIVERS", "null", 0) == 0;
} // namespace

// In a sanitized build the leak checker leaves the GL driver's dynamic TLS alone, as in the test programs: its
// stop-the-world pass at exit read a stale range there and crashed after a run that had passed. Our own
// thread-locals are static TLS, which it still scans. Other builds define nothing here.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEL_PLAYER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORVEL_PLAYER_ADDRESS_SANITIZER 1
#endif

#if defined(ORVEL_PLAYER_ADDRESS_SANITIZER)
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

#include "Platform/Host/HostExceptions.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace host
{
namespace
{
std::atomic<UncaughtExceptionHandler> s_Handler{nullptr};
std::terminate_handler s_PreviousTerminate = nullptr;

std::string Demangled(const char* name)
{
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && text != nullptr ? text : name;
    std::free(text);
    return result;
}

std::vector<std::string> CallStack()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::vector<std::string> symbols;
    if (char** names = backtrace_symbols(frames, count))
    {
        for (int i = 0; i < count; i++)
            symbols.push_back(names[i]);
        std::free(names);
    }
    return symbols;
}

[[noreturn]] void OnTerminate()
{
    if (std::exception_ptr current = std::current_exception())
    {
        HostException exception;
        const std::type_info* type = abi::__cxa_current_exception_type();
        exception.name = type != nullptr ? Demangled(type->name()) : "unknown";
        try
        {
            std::rethrow_exception(current);
        }
        catch (const std::exception& e)
        {
            exception.reason = e.what();
        }
        catch (...)
        {
        }
        exception.callStackSymbols = CallStack();
        ReportUncaughtException(exception);
    }
    if (s_PreviousTerminate != nullptr)
        s_PreviousTerminate();
    std::abort();
}
} // namespace

UncaughtExceptionHandler GetUncaughtExceptionHandler() { return s_Handler.load(); }
void SetUncaughtExceptionHandler(UncaughtExceptionHandler handler) { s_Handler.store(handler); }

void ReportUncaughtException(const HostException& exception)
{
    if (UncaughtExceptionHandler handler = s_Handler.load())
        handler(exception);
}

void InstallUncaughtExceptionTerminateHandler()
{
    std::terminate_handler previous = std::set_terminate(OnTerminate);
    if (previous != OnTerminate)
        s_PreviousTerminate = previous;
}
} // namespace host

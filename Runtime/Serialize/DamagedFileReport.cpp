#include "Runtime/Serialize/DamagedFileReport.h"

#include "Platform/Host/RunFailure.h"
#include "Runtime/Utilities/BaseDirectory.h"

void ReportDamagedPlayerFile(const std::string& path, const std::string& reason)
{
    const std::string& data = GetBaseDirectory();
    if (data.empty() || path.compare(0, data.size() + 1, data + "/") != 0)
        return;
    host::ReportRunFailure(host::WithDamagedBundleAdvice("the file '" + path + "' is damaged: " + reason));
}

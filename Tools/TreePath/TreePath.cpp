#include "Tools/TreePath/TreePath.h"

#include <mutex>
#include <set>
#include <string>

const char* OrvelTreePath(const char* relative)
{
    static std::mutex lock;
    static std::set<std::string> paths; // nodes do not move, so their text stays where it is
    const std::string path = relative == nullptr || *relative == '\0' ? std::string(ORVEL_TREE_ROOT)
                                                                      : std::string(ORVEL_TREE_ROOT) + "/" + relative;
    const std::lock_guard<std::mutex> hold(lock);
    return paths.insert(path).first->c_str();
}

#include "Runtime/Utilities/PathNameUtility.h"

std::string JoinPath(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const bool aEndsWithSlash = a.back() == '/';
    const bool bStartsWithSlash = b.front() == '/';
    if (aEndsWithSlash && bStartsWithSlash)
        return a + b.substr(1);
    if (!aEndsWithSlash && !bStartsWithSlash)
        return a + "/" + b;
    return a + b;
}

std::string AddPathExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty())
        return path;
    return path + "." + extension;
}

namespace
{
// Position of the last '.' of the last component, or npos.
size_t ExtensionDot(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return dot;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > dot)
        return std::string::npos;
    return dot;
}
} // namespace

std::string PathExtension(const std::string& path)
{
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string StripPathExtension(const std::string& path)
{
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string LastPathComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DeleteLastPathComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> SplitString(const char* text, size_t length, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i)
    {
        if (i == length || text[i] == separator)
        {
            if (i > start)
                pieces.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}

std::vector<std::string> SplitString(const std::string& text, char separator)
{
    return SplitString(text.data(), text.size(), separator);
}

namespace
{
// From start, finds a '/' and continues after it, count times or until none is found; removes what precedes
// the last '/' found.
void RemoveUpToSeparators(std::string& text, size_t start, int count)
{
    size_t last = std::string::npos;
    size_t position = start;
    for (int i = 0; i < count && position <= text.size(); ++i)
    {
        const size_t found = text.find('/', position);
        if (found == std::string::npos)
            break;
        last = found;
        position = found + 1;
    }
    if (last != std::string::npos)
        text.erase(0, last);
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
} // namespace

std::string StripPathRoot(const std::string& path)
{
    std::string text = path;
    for (char& c : text)
        if (c == '\\')
            c = '/';

    if (StartsWith(text, "//?/"))
    {
        if (text.compare(4, 4, "UNC/") == 0)
            RemoveUpToSeparators(text, 9, 2);
        else
            RemoveUpToSeparators(text, 5, text.find(':', 4) != std::string::npos ? 1 : 2);
    }
    else if (StartsWith(text, "//./"))
        RemoveUpToSeparators(text, 5, 1);
    else if (StartsWith(text, "//"))
        RemoveUpToSeparators(text, 3, 2);

    const size_t colon = text.find(':');
    if (colon != std::string::npos)
        text.erase(0, colon + 1);
    return text;
}

std::string ResolvePathName(const std::string& path, bool relative)
{
    std::string text = StripPathRoot(path);
    for (size_t doubled = text.find("//"); doubled != std::string::npos; doubled = text.find("//", doubled))
        text.erase(doubled, 1);
    if (text.empty())
        return text;

    const bool absolute = text.front() == '/';
    const bool trailingSlash = text.back() == '/';
    std::vector<std::string> kept;
    bool leading = true; // only ".." (and ".") seen so far
    for (std::string& component : SplitString(text, '/'))
    {
        if (component == ".")
            continue;
        if (component == "..")
        {
            if (!kept.empty() && kept.back() != "..")
                kept.pop_back();
            else if (leading && !relative && !absolute)
                kept.push_back(component);
            // Otherwise there is nothing left to remove: dropping it keeps the result inside.
            continue;
        }
        leading = false;
        kept.push_back(std::move(component));
    }

    std::string result;
    if (kept.empty())
        return result;
    if (absolute && !relative)
        result += '/';
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (i > 0)
            result += '/';
        result += kept[i];
    }
    if (trailingSlash)
        result += '/';
    return result;
}

/*
 * Works on names and paths as plain text, without asking the file system. The separator is judged
 * for the base path alone; a sibling's name is cut at a slash, backslash or colon, whichever comes
 * last.
 */
#include "opiengine/OpiFileNames.h"

#include <string>

bool OpiStripProxySuffix(std::span<const char> suffixes, std::string_view& name)
{
    std::string_view list(suffixes.data(), suffixes.size());
    while (!list.empty() && list[0] != '\0') {
        const std::string_view suffix = list.substr(0, list.find('\0'));
        if (name.size() > suffix.size() && name.ends_with(suffix)) {
            name.remove_suffix(suffix.size());
            return true;
        }
        // The last ending may lack its NUL, so the step is held to what is left of the list.
        list.remove_prefix(std::min(suffix.size() + 1, list.size()));
    }
    return false;
}

char OpiPathSeparator(std::string_view path)
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const bool hasDrive = !path.empty() && isLetter(path[0]) && path.substr(1).starts_with(":\\");
    if (hasDrive || path.starts_with("\\\\"))
        return '\\';
    return path.find('/') != std::string_view::npos && !path.starts_with("/:") ? '/' : ':';
}

std::optional<OpiPath> OpiSiblingPath(std::string_view base, std::string_view name)
{
    const std::string_view file = name.substr(name.find_last_of("/\\:") + 1);
    // These would name the folder itself or the one above it.
    if (file.empty() || file == "." || file == "..")
        return std::nullopt;
    // Without a separator, rfind answers npos, and adding 1 wraps to 0, so the result is the bare
    // file name.
    std::string joined(base.substr(0, base.rfind(OpiPathSeparator(base)) + 1));
    joined += file;
    OpiPath path;
    return path.Assign(joined) ? std::optional(path) : std::nullopt;
}

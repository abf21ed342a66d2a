// Level paths in one normal form, and the mesh files a level script loads.
#include "app/level/level_paths.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/level/level_script.h"
#include "runtime/app_globals.h"

namespace {

// The normal form of a path with no fixed beginning; a relative one stays relative.
std::string Normalise(const std::string &path, bool absolute)
{
    // The trailing '/' is noted here because splitting drops it: "a/b/" comes back as "a/b/".
    const bool folder = !path.empty() && path.back() == '/';
    std::vector<std::string> parts;
    size_t at = 0;
    // Using "<=" reads the part after the last '/'. If the path ends in '/', that part is empty
    // and is skipped.
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        // A ".." folds the part before it unless that part is itself "..". A relative path
        // therefore keeps its leading ones: "a/../../b" gives "../b". In an absolute path a ".."
        // at the root is dropped: "/../a" gives "/a".
        if (part == ".." && !parts.empty() && parts.back() != "..") parts.pop_back();
        else if (part != ".." || !absolute) parts.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); i++) out += (i ? "/" : "") + parts[i];
    // When no parts are left, an absolute folder stays "/" and a relative one such as "./" becomes
    // the empty text.
    if (folder && !parts.empty()) out += '/';
    return out;
}

// The Lua string literal that starts at `at` (its opening quote), as the level script writer
// escapes texts; false when it does not close.
bool ReadLuaText(const std::string &script, size_t at, std::string *text)
{
    text->clear();
    // Reading starts after the opening quote. A raw line feed ends the literal unclosed, as it
    // does in Lua.
    for (size_t i = at + 1; i < script.size(); i++) {
        char c = script[i];
        if (c == '"') return true;
        if (c == '\n') return false;
        // A backslash followed by any character other than n, r or a digit stands for that
        // character itself, as in \" or \\.
        if (c == '\\' && i + 1 < script.size()) {
            c = script[++i];
            if (c == 'n') c = '\n';
            else if (c == 'r') c = '\r';
            else if (c >= '0' && c <= '9') {
                // Up to three decimal digits make one byte: "\12" gives byte 12. The loop leaves i
                // one past the last digit, and the i-- below lets the outer loop's i++ land there.
                int value = 0;
                for (int k = 0; k < 3 && i < script.size() && script[i] >= '0' && script[i] <= '9'; k++, i++)
                    value = value * 10 + (script[i] - '0');
                i--;
                c = char(value);
            }
        }
        *text += c;
    }
    return false;
}

// The full path with the links of its longest part that exists resolved (the rest as given); the
// empty text when no part of it can be resolved.
std::string Resolved(const std::string &path)
{
    // Trailing names are cut one at a time until realpath accepts what is left. The cut part is
    // then added back as given.
    std::string existing = path;
    while (!existing.empty()) {
        char resolved[PATH_MAX];
        if (realpath(existing.c_str(), resolved)) {
            const std::string rest = path.substr(existing.size());
            // A '/' goes between the resolved part and the rest only when the rest lacks one.
            // "/r/link" resolving to "/r/real" with rest "/new/x" gives "/r/real/new/x".
            return std::string(resolved) + (rest.empty() || rest[0] == '/' ? "" : "/") + rest;
        }
        // The search starts before any trailing '/', so "/a/b/" cuts to "/a". The max keeps "/a"
        // cutting to "/" rather than "", and "/" alone is never tried.
        const size_t cut = existing.find_last_of('/', existing.find_last_not_of('/'));
        existing.erase(cut == std::string::npos ? 0 : std::max<size_t>(cut, 1));
        if (existing == "/") return std::string();
    }
    return std::string();
}

}  // namespace

std::string qvx7_LevelFolderFromRoute(const char *path)
{
    const size_t route = strlen(routePath);
    // A plain prefix match returns the rest. With routePath "/app/", "/app/Data/Levels/a/" gives
    // "Data/Levels/a/".
    if (strncmp(path, routePath, route) == 0) return path + route;
    const std::string given = path;
    if (given.empty() || given[0] != '/') return given;
    const std::string resolved = Resolved(given), routeResolved = Resolved(routePath);
    if (resolved.empty() || routeResolved.empty()) return given;
    // The closing '/' stops "/app2/x" from counting as inside "/app".
    const std::string inside = routeResolved + (routeResolved.back() == '/' ? "" : "/");
    if (resolved.compare(0, inside.size(), inside) == 0) return resolved.substr(inside.size());
    // The application folder itself gives the empty text.
    if (resolved + "/" == inside) return std::string();
    return given;
}

std::string qvx7_ResolvedLevelPath(const std::string &path)
{
    const std::string normal = qvx7_NormalLevelPath(path);
    // The cut falls after the last '/'. Only the folder part before it is resolved.
    const size_t cut = normal.rfind('/') + 1;
    const std::string folder = Resolved(normal.substr(0, cut));
    if (folder.empty()) return normal;
    return folder + (folder.back() == '/' ? "" : "/") + normal.substr(cut);
}

bool qvx7_SameLevelFolder(const std::string &a, const std::string &b)
{
    if (a == b) return true;
    if (a.empty() || b.empty()) return false;
    // The appended '/' makes the whole name a folder part, so all of it is resolved. A doubled '/'
    // is folded by normalisation.
    return qvx7_ResolvedLevelPath(a + "/") == qvx7_ResolvedLevelPath(b + "/");
}

std::string qvx7_NormalLevelPath(const std::string &path)
{
    std::string fixed = path;
    for (char &c : fixed)
        if (c == ':') c = '/';
    const size_t route = strlen(routePath);
    // The prefix is tested on the path as given and kept verbatim. The rest is normalised as
    // relative, so a ".." past routePath stays.
    if (path.compare(0, route, routePath) == 0) return path.substr(0, route) + Normalise(fixed.substr(route), false);
    if (!fixed.empty() && fixed[0] == '/') return Normalise(fixed, true);
    return routePath + Normalise(fixed, false);
}

std::vector<std::string> qvx7_LevelScriptMeshPaths(const std::string &script, const std::string &folder)
{
    const size_t start = qvx7_UserPartStart(script.c_str());
    // Only the generated part is searched; without a marker, the whole script is.
    const std::string generated = start == std::string::npos ? script : script.substr(0, start);
    static const char kCall[] = "loadMesh(";
    const std::string ownFile = std::string(kLevelFolderCall) + "() .. \"";
    std::vector<std::string> paths;
    std::string text;
    // Each search starts one past the last find, so every call is seen once. Calls whose argument
    // is neither form, or whose literal is unclosed, are skipped.
    for (size_t at = generated.find(kCall); at != std::string::npos; at = generated.find(kCall, at + 1)) {
        const size_t argument = at + strlen(kCall);
        // loadMesh("Data/x.wtf") gives routePath + "Data/x.wtf". In the folder form, the literal's
        // opening quote is the last character of ownFile, hence the - 1.
        if (generated.compare(argument, 1, "\"") == 0 && ReadLuaText(generated, argument, &text))
            paths.push_back(qvx7_NormalLevelPath(routePath + text));
        else if (generated.compare(argument, ownFile.size(), ownFile) == 0 && ReadLuaText(generated, argument + ownFile.size() - 1, &text))
            paths.push_back(qvx7_NormalLevelPath(folder + text));
    }
    return paths;
}

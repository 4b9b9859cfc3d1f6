// A native path taken apart into its folder and its last name, by the separators of the system.
#pragma once

#include <cstddef>
#include <string>

namespace numo {

struct FolderAndName {
    std::string folder;  // up to and with the last separator
    std::string name;
};

// `path` split after its last character of `separators`; `noFolder` stands for the folder of a
// path without one (the current directory, written so that a name can follow it).
inline FolderAndName splitAfterLast(const std::string& path, const char* separators,
                                    const char* noFolder) {
    const std::size_t separator = path.find_last_of(separators);
    if (separator == std::string::npos) return {noFolder, path};
    return {path.substr(0, separator + 1), path.substr(separator + 1)};
}

}  // namespace numo

#pragma once
// The program's two data files, by the names they have always had, and the one way a
// folder and a file name are joined into a path.
#include <string>
#include <string_view>

namespace zdarki {

constexpr std::string_view kOccasionsFileName = "zdarki.txt";
constexpr std::string_view kNamesFileName = "imiona.txt";

// The file in the folder, joined with one "/"; an empty folder is the current one and
// gives the name alone.
std::string pathInFolder(std::string_view folder, std::string_view fileName);

}  // namespace zdarki

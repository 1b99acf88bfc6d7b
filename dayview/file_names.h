#pragma once
// The program's two data files, by the names they have always had, and the one way a
// folder and a file name are joined into a path.
#include <string>
#include <string_view>

namespace zdarki {

constexpr std::string_view kOccasionsFileName = "zdarki.txt";
constexpr std::string_view kNamesFileName = "imiona.txt";

// A file by its folder ("" for the current one) and its own name: named fields, so that
// the two texts cannot change places.
struct FileInFolder {
  std::string_view folder;
  std::string_view name;
};

// The file's path, folder and name joined with one "/"; an empty folder gives the name alone.
std::string pathInFolder(const FileInFolder& file);

}  // namespace zdarki

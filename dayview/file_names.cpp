/*
 * Joins a folder and a file name into one path with one slash.
 */
#include "file_names.h"

namespace zdarki {

std::string pathInFolder(const FileInFolder& file) {
  std::string path(file.folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path.append(file.name);
}

}  // namespace zdarki

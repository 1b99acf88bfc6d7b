#include "file_names.h"

namespace zdarki {

std::string pathInFolder(std::string_view folder, std::string_view fileName) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path.append(fileName);
}

}  // namespace zdarki

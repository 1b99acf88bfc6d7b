#pragma once
// The pieces of a safe rewrite of a user's file, shared by the state file and the
// occasions file: the file a symbolic link leads to, a whole write, the old file's owner
// and mode for its replacement, and the folder flushed so that a rename outlasts a power cut.
#include <string>
#include <string_view>

namespace zdarki {

// The file a name leads to, following symbolic links also to a target that does not exist
// yet, so that a link keeps pointing at the rewritten file. A loop of links gives the name
// itself, still a link.
std::string linkTarget(const std::string& path);

// Writes all the bytes, going on after an interrupted write(); false on a failure, with
// errno set by the system (ENOSPC for a write that takes nothing).
bool writeAll(int fd, std::string_view bytes);

// The new file gets the old one's owner, where we may give it, and permissions; a new one
// keeps what it was created with. Failures leave it so.
void copyOwnerAndPermissions(const std::string& from, int toFd);

// Makes a rename inside the folder of `path` last across a power cut; 0, or the errno of
// the failure.
int syncFolderOf(const std::string& path);

}  // namespace zdarki

#pragma once
// The pieces of a safe rewrite of a user's file, shared by the state file and the
// occasions file: the file a symbolic link leads to, a whole write, what the old file is
// (owner, group, mode, ACLs, extended attributes) given to its replacement, the careful
// rewrite in place where a replacement cannot keep that, and the folder flushed so that a
// rename outlasts a power cut.
#include <sys/stat.h>

#include <functional>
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

// The new file gets what the old one is: its owner and group where we may give them, its
// permissions, its POSIX ACLs and extended attributes (the ACLs are attributes too); a new
// one keeps what it was created with. Failures (a file system without attributes, an
// attribute only root may set) leave it so.
void copyOwnerAndPermissions(const std::string& from, int toFd);

// Whether a file put in place of this one by a rename would not be what it is: the file
// has other names (hard links, which would keep the old content), or an owner or group the
// user may not give a new file (root may give any; another user may keep their own
// ownership and a group they are a member of), so that the rename would take it from them.
bool renameWouldNotKeep(const struct stat& file);

// What kept a rewrite in place from happening; `error` is errno, or 0.
struct InPlaceFailure {
  enum class Step { None, Open, NotAsRead, Copy, Write } step = Step::None;
  int error = 0;
};

// Called with the file's content and status as they are just before it is rewritten:
// false leaves it untouched.
using StillAsRead = std::function<bool(std::string_view bytes, const struct stat& file)>;

// Rewrites the file itself, the way careful editors do where a rename would not keep what
// the file is: its present content is first copied beside it (NAME.zdarki-PID-N.bak, only
// its owner may read it) and flushed
// to disk, then the file is emptied, written and flushed, and only then the copy removed;
// a crash midway leaves the copy, so the old content is never lost. `stillAsRead` (may be
// empty) is asked before anything is written. The file is opened without following a
// symbolic link.
InPlaceFailure rewriteInPlaceWithCopy(const std::string& target, std::string_view newBytes,
                                      const StillAsRead& stillAsRead);

// Makes a rename inside the folder of `path` last across a power cut; 0, or the errno of
// the failure.
int syncFolderOf(const std::string& path);

}  // namespace zdarki

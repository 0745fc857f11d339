#pragma once
// Temporary files of this process in a folder the game writes to: made afresh under a unique name
// (never through a file or link already there), and those that processes killed meanwhile left
// behind cleared away. Any thread may call these.

#include <string>

namespace engine {

/// Creates a new file named `prefix` + this process's id + "." + six random characters, refusing
/// any name that already exists (a link planted there is never followed). Returns its descriptor
/// (opened for writing, closed on exec) and sets `path`, or -1 with errno set.
int createTemporaryFile(const std::string& prefix, std::string& path);

/// Removes the files of `folder` named `prefix` + the id of a process that no longer runs (then
/// "." or "-" and anything, or nothing), as createTemporaryFile and earlier versions named them.
/// Links are removed themselves, never their targets. Returns how many were removed.
int removeStaleTemporaryFiles(const std::string& folder, const std::string& prefix);

}  // namespace engine

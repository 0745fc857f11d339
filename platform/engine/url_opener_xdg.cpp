/*
 * Starts xdg-open as a child process and either waits for its exit status or leaves the wait to a
 * detached thread. In the second case true means only that the child started.
 */
#include "platform/engine/url_opener_xdg.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/log.h"

extern char** environ;

namespace engine {
namespace {
int waitFor(pid_t child) {
  int status = 0;
  // A signal can interrupt the wait, which is then taken up again.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}
}  // namespace

bool XdgUrlOpener::open(const std::string& url) {
  std::string program = "xdg-open";
  // posix_spawnp takes non-const argument strings, so the address is copied.
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    log("url: cannot start xdg-open (%s)", std::strerror(error));
    return false;
  }
  if (!waitForExit_) {
    std::thread([child] { waitFor(child); }).detach();
    return true;
  }
  int status = waitFor(child);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine

// Process entry of tolvar: resolves the script path against the folder the
// user started in, changes to the interpreter's own folder and runs the
// interpreter on a thread with a large stack (deep recursion in a script
// ends with a message long before that stack is used up).
#include <pthread.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "interp/driver.h"
#include "runtime/calls.h"

namespace {

constexpr size_t kStackSize = size_t{1} << 30;  // 1 GiB, reserved lazily

struct tjob {
  std::vector<std::string> args;
  std::string scriptpath;
  int status = 0;
};

void *runjob(void *p) {
  auto *job = static_cast<tjob *>(p);
  tv::stack_guard_init(kStackSize);
  job->status = tv::run_interpreter(job->args, job->scriptpath);
  return nullptr;
}

std::string absolute(const std::string &path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

// The folder that holds the executable, without a trailing delimiter.
std::string programfolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string exe(buf, static_cast<size_t>(n));
  size_t cut = exe.rfind('/');
  return cut == std::string::npos ? std::string() : exe.substr(0, cut == 0 ? 1 : cut);
}

}  // namespace

int main(int argc, char **argv) {
  tjob job;
  for (int i = 1; i < argc; ++i) job.args.emplace_back(argv[i]);
  if (argc > 1) job.scriptpath = absolute(argv[1]);
  std::string folder = programfolder();
  if (!folder.empty() && chdir(folder.c_str()) != 0) std::perror("tolvar: chdir");

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStackSize);
  pthread_t thread;
  if (pthread_create(&thread, &attr, runjob, &job) != 0) {
    // Without a large stack the interpreter still runs, with the default one.
    tv::stack_guard_init(size_t{8} << 20);
    return tv::run_interpreter(job.args, job.scriptpath);
  }
  pthread_join(thread, nullptr);
  return job.status;
}

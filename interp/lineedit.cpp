// The prompt's line editor: arrow keys, Ctrl-R and a history kept in
// $XDG_DATA_HOME/tolvar/history (by default ~/.local/share/tolvar/history).
#include "interp/lineedit.h"

#include <editline/readline.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/textio.h"

namespace tv {

namespace {

constexpr int kHistoryLines = 1000;
std::string g_historyfile;
std::string g_lastline;

// Creates every missing folder of `path` (like mkdir -p); false on failure.
bool makefolders(const std::string &path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    struct stat st;
    if (::stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
      continue;
    }
    if (::mkdir(part.c_str(), 0700) != 0) return false;
  }
  return true;
}

// The history file's path; empty when the user has no data folder.
std::string historypath() {
  const char *data = std::getenv("XDG_DATA_HOME");
  std::string folder;
  if (data && data[0] == '/') {
    folder = data;
  } else if (const char *home = std::getenv("HOME"); home && home[0] == '/') {
    folder = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  folder += "/tolvar";
  return makefolders(folder) ? folder + "/history" : std::string();
}

// The history is written to a temporary file beside it and renamed over
// it, so an interrupted write never leaves half a history behind.
void savehistory() {
  if (g_historyfile.empty()) return;
  const std::string temp = g_historyfile + ".tmp";
  if (write_history(temp.c_str()) == 0)
    std::rename(temp.c_str(), g_historyfile.c_str());
  else
    std::remove(temp.c_str());
}

bool editline(const std::string &prompt, std::string &line) {
  char *got = readline(prompt.c_str());
  if (!got) {
    // End of input (Ctrl-D): end the prompt's line like a typed line would.
    out("\n");
    return false;
  }
  line = got;
  std::free(got);
  // A line repeated at once is kept once.
  if (!line.empty() && line != g_lastline) {
    add_history(line.c_str());
    savehistory();
    g_lastline = line;
  }
  return true;
}

}  // namespace

void install_line_editor() {
  using_history();
  stifle_history(kHistoryLines);
  g_historyfile = historypath();
  if (!g_historyfile.empty()) read_history(g_historyfile.c_str());
  set_line_editor(editline);
}

}  // namespace tv

// Writes the script that Go writes, for a window state given on the command
// line, so the end-to-end tests can run it with tolvar:
//   vorlix_write_script SCRIPT MODE SOURCE TARGET PATTERN REPLACEMENT [OPTION...]
// OPTION is one of: repeat recursive anchored trace only-changed ignore-case.
#include "frontend/go.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <map>

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 7) {
    std::fprintf(stderr,
                 "usage: vorlix_write_script SCRIPT MODE SOURCE TARGET PATTERN REPLACEMENT "
                 "[OPTION...]\n");
    return 2;
  }
  vorlix::GoState state;
  const int mode = args[2].toInt();
  if (mode < 0 || mode >= vorlix::mode_count) {
    std::fprintf(stderr, "mode must be 0 to 4\n");
    return 2;
  }
  state.mode = static_cast<vorlix::Mode>(mode);
  state.source = args[3];
  state.target = args[4];
  state.pattern = args[5];
  state.replacement = args[6];
  const std::map<QString, bool vorlix::GoState::*> options{
      {"repeat", &vorlix::GoState::repeat},
      {"recursive", &vorlix::GoState::recursive},
      {"anchored", &vorlix::GoState::anchored},
      {"trace", &vorlix::GoState::trace},
      {"only-changed", &vorlix::GoState::only_changed},
      {"ignore-case", &vorlix::GoState::ignore_case}};
  for (qsizetype i = 7; i < args.size(); ++i) {
    const auto option = options.find(args[i]);
    if (option == options.end()) {
      std::fprintf(stderr, "unknown option %s\n", qPrintable(args[i]));
      return 2;
    }
    state.*(option->second) = true;
  }
  const QString error =
      vorlix::write_script(state, vorlix::split_sources(state.source), args[1]);
  if (!error.isEmpty()) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

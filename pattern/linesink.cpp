/*
 * Each line is written as text, then its end, then checked, so a failed write faults at that line.
 * A file target takes its place only through finish, which commits it.
 */
#include "pattern/linesink.h"

#include "runtime/object.h"

namespace tv {

tlinesink::tlinesink(const std::string &target) {
  if (!target.empty()) file_.emplace(target, 0666);
}

void tlinesink::line(std::string_view text, std::string_view end) {
  ttextout &o = file_ ? file_->out() : console_out();
  o.write(text);
  o.write(file_ ? end : "\n");
  check();
}

void tlinesink::finish() {
  if (file_)
    file_->commit();
  else
    check();
}

void tlinesink::check() {
  if (file_)
    file_->check();
  else if (console_out().failed())
    fault("Schreibfehler: die Ausgabe konnte nicht geschrieben werden");
}

}  // namespace tv

// Console and text-file routines: write and writeln with widths, read and
// readln, assign/reset/rewrite/close/eof, and the directory search.
#pragma once

#include <string>
#include <vector>

#include "runtime/values.h"

namespace tv {

// One write item with a field width (and decimals).
class twritezahl final : public tval {
public:
  twritezahl(ref<tval> v, ref<tval> w, ref<tval> d)
      : tval(VK::writezahl), value(std::move(v)), width(std::move(w)), decimals(std::move(d)) {}
  const char *classname() const override { return "twritezahl"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new twritezahl(*this)); }
  ref<tval> value, width, decimals;
};

// The standard real formatting: fixed with d decimals when d >= 0,
// scientific otherwise, right-aligned in w characters.
std::string format_real(double x, int w, int d);
// Right-aligns s in a field of w characters.
std::string pad_left(const std::string &s, int w);

// Writes what every open output file has buffered (end of a run, exit);
// returns the failures not reported before, one message each.
std::vector<std::string> flush_open_files();

ref<tval> bi_write(tvallist *args);
ref<tval> bi_writeln(tvallist *args);
ref<tval> bi_read(tvallist *args);
ref<tval> bi_readln(tvallist *args);
ref<tval> bi_assign(tvallist *args);
ref<tval> bi_reset(tvallist *args);
ref<tval> bi_rewrite(tvallist *args);
ref<tval> bi_close(tvallist *args);
ref<tval> bi_eof(tvallist *args);
ref<tval> bi_findfirst(tvallist *args);
ref<tval> bi_findnext(tvallist *args);
ref<tval> bi_findclose(tvallist *args);

// Installs the writer of the console's expression statement.
void install_console_writer();

}  // namespace tv

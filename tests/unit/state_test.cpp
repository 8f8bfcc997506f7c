// The interpreter's state and its reset: a program that changes every part
// of the state (switches, declarations, predeclared values, a fault deep in
// routines, an open directory search, kept patterns) and the program after
// it, run through the fuzz target's entry.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "interp/driver.h"
#include "interp/state.h"
#include "runtime/symbols.h"
#include "runtime/textio.h"
#include "runtime/values.h"

using namespace tv;

namespace {

// Compiles and runs program text; false when it ended by a fault.
bool runs(const std::string &text) {
  int fd = ::memfd_create("state_test", MFD_CLOEXEC);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::lseek(fd, 0, SEEK_SET);
  ttextin script(fd, true);
  try {
    compile_and_run(script);
  } catch (const tfault &) {
    return false;
  }
  return true;
}

// The integer global `name`, -1 when there is none.
int32_t global(const char *name) {
  int32_t i = lookup(name);
  if (i < 0 || entry(i)->ik != IK::var) return -1;
  const tval *v = storecells()[static_cast<size_t>(static_cast<tvar *>(entry(i))->address)].get();
  return v && v->vk == VK::integer ? static_cast<const tordinalval *>(v)->ord : -1;
}

class InterpreterState : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static const bool started = [] {
      startup_environment();
      mark_start();
      return true;
    }();
    (void)started;
  }
  void SetUp() override { reset_state(treset::all); }
  void TearDown() override { reset_state(treset::all); }
};

// Changes the switches, a predeclared value and the declarations, keeps a
// pattern list, opens a directory search and ends by a fault five routine
// calls deep.
const char *const kDirtying = R"(
type tcells = array[1..3] of integer;
var found: integer; r: tsearchrec; c: tcells;
procedure deep(n: integer; s: string);
begin
  if n = 0 then found := 1 div n else deep(n - 1, s)
end;
begin
  anchor(1);
  ignorecase(1);
  digits := ['x'];
  found := length(replace('abc', ['b'], ['B'], true));
  found := findfirst('/*', 16, r);
  deep(5, 'tree frames')
end.
)";

// Counts what a fresh interpreter gives: a match inside the subject (no
// anchor), no match of another letter case, 'x' no digit.
const char *const kFresh = R"(
type tcells = array[1..3] of integer;
var p, fresh: integer; c: tcells;
begin
  fresh := 0;
  if mat('xab', 'a', p) = 1 then fresh := fresh + 1;
  if mat('xab', 'A', p) = 0 then fresh := fresh + 1;
  if not ('x' in digits) then fresh := fresh + 1;
  c[3] := 7;
  if c[3] = 7 then fresh := fresh + 1
end.
)";

}  // namespace

TEST_F(InterpreterState, AWholeResetMakesTheNextRunAFreshOne) {
  const int32_t symbols = symtab->count();
  const int32_t cells = valuestore->count();
  EXPECT_FALSE(runs(kDirtying));
  // The program ran and left its marks.
  EXPECT_TRUE(psw.anchormode);
  EXPECT_FALSE(runstate.running.empty());
  EXPECT_FALSE(stdlibpart.searches.empty());
  reset_state(treset::all);
  EXPECT_EQ(symtab->count(), symbols);
  EXPECT_EQ(valuestore->count(), cells);
  EXPECT_TRUE(runs(kFresh));
  EXPECT_EQ(global("fresh"), 4);
}

TEST_F(InterpreterState, AResetAfterARunKeepsDeclarationsAndSwitches) {
  EXPECT_FALSE(runs(kDirtying));
  const int32_t globals = runstate.storecount;
  reset_state(treset::run);
  // The frames the fault left are gone; the globals, the switches and the
  // search stay for the next command.
  EXPECT_TRUE(runstate.running.empty());
  EXPECT_EQ(valuestore->count(), globals);
  EXPECT_TRUE(psw.anchormode);
  EXPECT_FALSE(stdlibpart.searches.empty());
  EXPECT_TRUE(runs("begin found := found + 1 end."));
  EXPECT_EQ(global("found"), 1);
}

// String-list class: method numbers that the dispatcher does not know.
// Scripts cannot name such a method (every registered method is known), so
// the case is driven here directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/classes.h"
#include "stdlib/stringlist.h"

namespace tv {
namespace {

TEST(StringListDispatch, UnknownMethodNumbersYieldNothingAndChangeNothing) {
  init_std_types();
  auto *cls = newtype<tstringlisttyp>();
  auto sl = make<tstringlistval>(cls);
  sl->list->add("a");
  auto args = make<tvallist>();
  args->add(make<tintval>(0));
  args->add(make<tstringval>("b"));
  for (int32_t m : {113, 114, 119, 120, 99, 0, -1})
    EXPECT_FALSE(stringlist_dispatch(sl.get(), m, args.get())) << m;
  EXPECT_EQ(sl->list->l, std::vector<std::string>{"a"});

  // A method in the class table whose number the dispatcher does not know:
  // the call yields no value (and so no result type is set on anything).
  for (const char *name : {"create", "add", "get", "put", "count", "getcapacity", "putcapacity", "clear",
                           "delete", "indexof", "insert", "savetofile", "loadfromfile"})
    cls->addmethod(name, nullptr);
  cls->addmethod("extra", stdt.integer);
  tmethodcall call(cls, args, sl, 113);
  EXPECT_FALSE(call.compute());
  EXPECT_EQ(sl->list->l, std::vector<std::string>{"a"});

  // A known number through the same path does its work.
  tmethodcall put(cls, args, sl, SL_PUT);
  EXPECT_FALSE(put.compute());
  EXPECT_EQ(sl->list->l, std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace tv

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
  for (int32_t m : {122, 131, 132, 99, 0, -1})
    EXPECT_FALSE(stringlist_dispatch(sl.get(), m, args.get())) << m;
  EXPECT_EQ(sl->list->l, std::vector<std::string>{"a"});

  // A method in the class table whose number the dispatcher does not know:
  // the call yields no value (and so no result type is set on anything).
  for (const char *name : {"create", "add", "get", "put", "count", "getcapacity", "putcapacity", "clear",
                           "delete", "indexof", "insert", "savetofile", "loadfromfile", "sort", "indexofname", "getsorted",
                           "putsorted", "getcasesensitive", "putcasesensitive", "getvalue", "putvalue", "getname"})
    cls->addmethod(name, nullptr);
  cls->addmethod("extra", stdt.integer);
  tmethodcall call(cls, args, sl, 122);
  EXPECT_FALSE(call.compute());
  EXPECT_EQ(sl->list->l, std::vector<std::string>{"a"});

  // A known number through the same path does its work.
  tmethodcall put(cls, args, sl, SL_PUT);
  EXPECT_FALSE(put.compute());
  EXPECT_EQ(sl->list->l, std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// The first position whose string (or name) equals key, found by a plain
// scan: what the lookup tables must always agree with.
int32_t scan(const tstrings &l, const std::string &key, bool byname, bool casesensitive) {
  for (int32_t i = 0; i < l.count(); ++i) {
    std::string s = l.get(i);
    if (byname) {
      size_t eq = s.find('=');
      if (eq == std::string::npos) continue;
      s.resize(eq);
    }
    if (comparetext(s, key, casesensitive) == 0) return i;
  }
  return -1;
}

// Random changes of every kind on a small alphabet (so that keys repeat
// and differ only in case), each followed by lookups of every key.
TEST(StringListLookup, TablesAgreeWithAScanAfterEveryChange) {
  const std::vector<std::string> words = {"a", "A", "b", "a=1", "A=2", "b=1", "=x", "a=", "B=3", "c"};
  unsigned seed = 12345;
  auto rnd = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  tstrings l;
  for (int step = 0; step < 3000; ++step) {
    const std::string &w = words[rnd(words.size())];
    // A sorted list refuses put and insert; it gets adds instead.
    switch (rnd(10)) {
      case 0: case 1: case 2: l.add(w); break;
      case 3: if (l.issorted()) l.add(w); else if (l.count() > 0) l.put(static_cast<int32_t>(rnd(l.count())), w); break;
      case 4: if (l.count() > 0) l.remove(static_cast<int32_t>(rnd(l.count()))); break;
      case 5: if (l.count() > 0) l.remove(l.count() - 1); break;
      case 6: if (l.issorted()) l.add(w); else l.insert(static_cast<int32_t>(rnd(l.count() + 1)), w); break;
      case 7: l.setvalue(std::string(1, "aAbB"[rnd(4)]), w); break;
      case 8: if (rnd(20) == 0) l.setcasesensitive(!l.iscasesensitive()); break;
      case 9: if (rnd(30) == 0) l.setsorted(!l.issorted()); break;
    }
    if (l.issorted()) {
      for (int32_t i = 1; i < l.count(); ++i)
        ASSERT_LT(comparetext(l.get(i - 1), l.get(i), l.iscasesensitive()), 1) << "step " << step << " order";
    }
    if (l.count() > 40) l.clear();
    for (const std::string k : {"a", "A", "b", "a=1", "A=2", "", "c", "B"}) {
      ASSERT_EQ(l.indexof(k), scan(l, k, false, l.iscasesensitive())) << "step " << step << " key " << k;
      ASSERT_EQ(l.indexofname(k), scan(l, k, true, l.iscasesensitive())) << "step " << step << " name " << k;
    }
  }
}

}  // namespace
}  // namespace tv

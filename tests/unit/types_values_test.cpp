// Type model, value model and the assignment rule: default values per type
// class, type reduction, trace texts, copies, and how a value is stored into
// a slot of a declared type.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "runtime/classes.h"
#include "runtime/diag.h"
#include "runtime/ownership.h"
#include "runtime/refs.h"
#include "runtime/statements.h"
#include "runtime/textio.h"
#include "runtime/types.h"
#include "runtime/values.h"

namespace tv {
namespace {

// The standard types exist once per process (a second call keeps them).
void ensure_std_types() { init_std_types(); }

// Runs f and returns what it wrote to the console (file descriptor 1).
std::string console_of(const std::function<void()> &f) {
  outflush();
  std::fflush(stdout);
  char name[] = "/tmp/tolvar-unit-XXXXXX";
  int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  unlink(name);
  int saved = dup(1);
  dup2(fd, 1);
  try {
    f();
  } catch (...) {
    outflush();
    dup2(saved, 1);
    close(saved);
    close(fd);
    throw;
  }
  outflush();
  dup2(saved, 1);
  close(saved);
  std::string s;
  char buf[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
  close(fd);
  return s;
}

// A subrange lo..hi of an ordinal host type, as the parser builds one.
template <class T> T *subrange(ttyp *host, int32_t lo, int32_t hi) {
  T *t = newtype<T>();
  t->basetyp = host;
  t->hasrange = 1;
  t->low = lo;
  t->high = hi;
  return t;
}

class TypesValues : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ensure_std_types(); }
};

// ---------------------------------------------------------------- genval

TEST_F(TypesValues, StandardTypesAreMadeOnce) {
  const tstdtypes before = stdt;
  init_std_types();
  EXPECT_EQ(stdt.integer, before.integer);
  EXPECT_EQ(stdt.searchrec, before.searchrec);
  EXPECT_EQ(make<tintval>(1)->typ, before.integer);
  EXPECT_EQ(stdt.charset->elemtyp, stdt.character);
  EXPECT_EQ(stdt.character->low, 0);
  EXPECT_EQ(stdt.character->high, 255);
  EXPECT_EQ(stdt.character->basetyp, stdt.character);
  EXPECT_EQ(stdt.integer->hasrange, 0);
}

TEST_F(TypesValues, DefaultValuePerTypeClass) {
  auto *rec = newtype<trecordtyp>();
  rec->add("a", stdt.integer);
  rec->add("s", stdt.string);
  struct tcase {
    const char *what;
    ttyp *type;
    const char *valueclass;
    ttyp *valuetype;  // expected `typ` of the default value
    std::string trace;
  } const cases[] = {
      {"integer", stdt.integer, "tintval", stdt.integer, "0"},
      {"integer subrange", subrange<tinttyp>(stdt.integer, 1, 10), "tintval", stdt.integer, "0"},
      {"char (a blank)", stdt.character, "tcharval", stdt.character, "[ ]"},
      {"char subrange", subrange<tchartyp>(stdt.character, 'a', 'z'), "tcharval", stdt.character, "[ ]"},
      {"boolean", stdt.boolean, "tenumval", nullptr, "0"},
      {"real", stdt.real, "trealval", stdt.real, "0"},
      {"string", stdt.string, "tstringval", stdt.string, "''"},
      {"charset", stdt.charset, "tsetval", nullptr, ""},
      {"pattern", stdt.pattern, "tpatval", stdt.pattern, ""},
      {"text file", stdt.file, "tfileval", stdt.file, ""},
      {"find data", stdt.finddata, "tfinddataval", stdt.finddata, ""},
      {"routine", stdt.routine, "tfuncval", stdt.routine, ""},
      {"record", rec, "trecordval", rec, "\r\n   0:tintval 0\r\n   1:tstringval ''\r\n"},
  };
  for (const tcase &c : cases) {
    SCOPED_TRACE(c.what);
    ref<tval> v = c.type->genval();
    ASSERT_TRUE(v);
    EXPECT_STREQ(v->classname(), c.valueclass);
    EXPECT_EQ(v->typ, c.valuetype);
    EXPECT_EQ(v->tracestr(), c.trace);
    // Every call makes a new object.
    EXPECT_NE(c.type->genval().get(), v.get());
  }
  EXPECT_EQ(static_cast<tcharval *>(stdt.character->genval().get())->ord, 32);
  auto set = stdt.charset->genval();
  EXPECT_TRUE(static_cast<tsetval *>(set.get())->bits.none());
  auto fd = stdt.finddata->genval();
  for (uint8_t b : static_cast<tfinddataval *>(fd.get())->data) ASSERT_EQ(b, 0);
  auto f = stdt.file->genval();
  EXPECT_EQ(static_cast<tfileval *>(f.get())->name, "");
  EXPECT_EQ(static_cast<tfileval *>(f.get())->handle->m, ttextfile::mode::closed);
  EXPECT_FALSE(static_cast<tpatval *>(stdt.pattern->genval().get())->pat);
  EXPECT_FALSE(static_cast<tfuncval *>(stdt.routine->genval().get())->entry);
}

TEST_F(TypesValues, ArrayDefaultHasCountElementsFromLow) {
  auto *t = newtype<tarrtyp>(stdt.character, 3, 5);  // array[5..7] of char
  ref<tval> v = t->genval();
  ASSERT_EQ(v->vk, VK::array);
  auto *a = static_cast<tarrval *>(v.get());
  EXPECT_EQ(a->typ, t);
  EXPECT_EQ(a->low, 5);
  ASSERT_EQ(a->count(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(a->elems()->at(i)->tracestr(), "[ ]");
  // Each element is a value of its own.
  EXPECT_NE(a->elems()->at(0).get(), a->elems()->at(1).get());
  // Open arrays start empty; an array type without element type has no default.
  EXPECT_EQ(static_cast<tarrval *>(stdt.arrayofstring->genval().get())->count(), 0);
  EXPECT_FALSE(newtype<tarrtyp>(nullptr, 4, 0)->genval());
}

TEST_F(TypesValues, IntegerArraysStayUnboxedUntilTheirListIsNeeded) {
  auto *t = newtype<tarrtyp>(stdt.integer, 3, 1);  // array[1..3] of integer
  ref<tval> v = t->genval();
  auto *a = static_cast<tarrval *>(v.get());
  ASSERT_TRUE(a->unboxed());
  ASSERT_EQ(a->count(), 3);
  a->ints()[0] = 7;
  a->ints()[2] = -4;
  // A deep copy keeps its own unboxed integers.
  ref<tval> c = a->computeref();
  auto *ca = static_cast<tarrval *>(c.get());
  ASSERT_TRUE(ca->unboxed());
  ca->ints()[0] = 1;
  EXPECT_EQ(a->ints()[0], 7);
  // The trace reads the same either way.
  const std::string before = a->tracestr();
  EXPECT_EQ(before, "\r\n   0:tintval 7\r\n   1:tintval 0\r\n   2:tintval -4\r\n");
  // Asking for the list makes integer objects of the same values, for good.
  tvallist &list = *a->elems();
  EXPECT_FALSE(a->unboxed());
  EXPECT_EQ(a->ints(), nullptr);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.at(0)->vk, VK::integer);
  EXPECT_EQ(list.at(0)->typ, stdt.integer);
  EXPECT_EQ(a->tracestr(), before);
  EXPECT_NE(list.at(0).get(), list.at(1).get());
  // Other element types are objects from the start.
  EXPECT_FALSE(static_cast<tarrval *>(newtype<tarrtyp>(stdt.real, 2, 0)->genval().get())->unboxed());
}

TEST_F(TypesValues, NestedCompositeDefaultsAreBuiltRecursively) {
  auto *inner = newtype<tarrtyp>(stdt.integer, 2, 0);
  auto *rec = newtype<trecordtyp>();
  rec->add("xs", inner);
  auto *outer = newtype<tarrtyp>(rec, 2, 1);
  ref<tval> v = outer->genval();
  auto *a = static_cast<tarrval *>(v.get());
  ASSERT_EQ(a->count(), 2);
  auto *r0 = static_cast<trecordval *>(a->elems()->at(0).get());
  auto *r1 = static_cast<trecordval *>(a->elems()->at(1).get());
  ASSERT_STREQ(r0->classname(), "trecordval");
  EXPECT_NE(r0->elems()->at(0).get(), r1->elems()->at(0).get());
  EXPECT_EQ(static_cast<tarrval *>(r0->elems()->at(0).get())->count(), 2);
}

TEST_F(TypesValues, PointerDefaultIsNilOfTargetType) {
  auto *p = newtype<tpointertyp>(stdt.integer);
  auto *pp = newtype<tpointertyp>(p);
  struct {
    tpointertyp *type;
    ttyp *target;
    int32_t level;
  } const cases[] = {{p, stdt.integer, 1}, {pp, p, 2}};
  for (auto &c : cases) {
    ref<tval> v = c.type->genval();
    ASSERT_TRUE(v->isref());
    auto *r = static_cast<trefval *>(v.get());
    EXPECT_EQ(r->typ, c.target);
    EXPECT_EQ(r->level, c.level);
    EXPECT_EQ(r->index, 0);
    ASSERT_TRUE(r->list);
    EXPECT_EQ(r->list->count(), 0);
    // Two nil pointers do not share their list.
    EXPECT_NE(static_cast<trefval *>(c.type->genval().get())->list.get(), r->list.get());
  }
}

TEST_F(TypesValues, RecordLayoutSizesAndOffsets) {
  auto *rec = newtype<trecordtyp>();
  rec->add("p", newtype<tpointertyp>(stdt.integer));
  rec->add("i", stdt.integer);
  rec->add("q", newtype<tpointertyp>(stdt.string));
  rec->add("fd", stdt.finddata);
  rec->add("r", newtype<tpointertyp>(stdt.real));
  EXPECT_EQ(rec->inde, (std::vector<int32_t>{0, 4, 4, 8, 328}));
  EXPECT_EQ(rec->size, 332);
  EXPECT_EQ(rec->fieldindex("q"), 2);
  EXPECT_EQ(rec->fieldindex("nope"), -1);
  // A record inside a record counts with its own size.
  auto *outer = newtype<trecordtyp>();
  outer->add("a", stdt.string);
  outer->add("inner", rec);
  outer->add("b", newtype<tpointertyp>(rec));
  EXPECT_EQ(outer->inde, (std::vector<int32_t>{0, 0, 332}));
  EXPECT_EQ(outer->size, 336);
  EXPECT_EQ(stdt.searchrec->size, 320);
  EXPECT_EQ(stdt.searchrec->names,
            (std::vector<std::string>{"time", "size", "attr", "name", "excludeattr", "findhandle", "finddata"}));
}

// ------------------------------------------------------------- reduction

TEST_F(TypesValues, TypeReductionAndMatching) {
  auto *sub = subrange<tinttyp>(stdt.integer, 1, 10);
  auto *csub = subrange<tchartyp>(stdt.character, 'a', 'z');
  auto *color = newtype<tenumtyp>();
  auto *csubrange = subrange<tenumtyp>(color, 1, 2);
  auto *p1 = newtype<tpointertyp>(stdt.integer);
  auto *p2 = newtype<tpointertyp>(stdt.integer);
  auto *psub = newtype<tpointertyp>(sub);
  auto *pp = newtype<tpointertyp>(p1);
  auto *pc = newtype<tpointertyp>(stdt.character);
  auto *rec1 = newtype<trecordtyp>();
  auto *rec2 = newtype<trecordtyp>();

  treduced r = reduce(pp);
  EXPECT_EQ(r.base, stdt.integer);
  EXPECT_EQ(r.depth, 2);
  r = reduce(csub);
  EXPECT_EQ(r.base, stdt.character);
  EXPECT_EQ(r.depth, 0);

  struct {
    const char *what;
    const ttyp *a, *b;
    bool match;
  } const cases[] = {
      {"integer subrange / integer", sub, stdt.integer, true},
      {"char subrange / char", csub, stdt.character, true},
      {"enum subrange / enum", csubrange, color, true},
      {"two pointer types to integer", p1, p2, true},
      {"pointer to subrange / pointer to integer", psub, p1, true},
      {"pointer / its target", p1, stdt.integer, false},
      {"pointer depth 2 / depth 1", pp, p1, false},
      {"pointer to char / pointer to integer", pc, p1, false},
      {"integer / char", stdt.integer, stdt.character, false},
      {"integer / boolean", stdt.integer, stdt.boolean, false},
      {"enum / boolean", color, stdt.boolean, false},
      {"two record types with the same fields", rec1, rec2, false},
      {"record / itself", rec1, rec1, true},
      {"open arrays of integer", stdt.arrayofinteger, stdt.bracketlist, false},
  };
  for (auto &c : cases) {
    EXPECT_EQ(typesmatch(c.a, c.b), c.match) << c.what;
    EXPECT_EQ(typesmatch(c.b, c.a), c.match) << c.what << " (swapped)";
  }
}

// ------------------------------------------------------------ trace texts

TEST_F(TypesValues, TraceTexts) {
  struct {
    ref<tval> v;
    std::string trace;
  } const cases[] = {
      {make<tintval>(-42), "-42"},
      {make<tenumval>(3, stdt.boolean), "3"},
      {make<tcharval>('a'), "[a]"},
      {make<tstringval>("abcdefghijklmnop"), "'abcdefghij'"},
      {make<tstringval>("abcdefghij"), "'abcdefghij'"},
      {make<tstringval>("it's"), "'it's'"},
      {make<tstringval>(""), "''"},
      {make<trealval>(2.5), "2.5"},
      {make<trealval>(1.0 / 3.0), "0.333333333333333"},
      {make<tsetval>(std::bitset<256>().set('a')), ""},
      {make<tpatval>(), ""},
  };
  for (auto &c : cases) EXPECT_EQ(c.v->tracestr(), c.trace) << c.v->classname();
}

TEST_F(TypesValues, ArrayTracesOneLinePerElementWithNilSlots) {
  auto *t = newtype<tarrtyp>(stdt.integer, 0, 0);
  tarrval a(t, 0);
  a.append(make<tintval>(5));
  a.append(make<tintval>(7));
  EXPECT_EQ(a.tracestr(), "\r\n   0:tintval 5\r\n   1:tintval 7\r\n");
  a.elems()->at(1) = nullptr;
  a.append(make<tstringval>("xyz"));
  EXPECT_EQ(a.tracestr(), "\r\n   0:tintval 5\r\n   1: NIL\r\n   2:tstringval 'xyz'\r\n");
  // Indexes count from 0 whatever the low bound; an empty array is one line break.
  tarrval b(newtype<tarrtyp>(stdt.character, 1, 10), 10);
  b.append(make<tcharval>('q'));
  EXPECT_EQ(b.tracestr(), "\r\n   0:tcharval [q]\r\n");
  EXPECT_EQ(tarrval(t, 0).tracestr(), "\r\n");
}

// --------------------------------------------------------------- copies

TEST_F(TypesValues, ComputerefCopiesArraysAndRecordsDeeply) {
  auto *inner = newtype<tarrtyp>(stdt.string, 2, 0);
  auto *rec = newtype<trecordtyp>();
  rec->add("n", stdt.integer);
  rec->add("xs", inner);
  auto src = ref<tval>(rec->genval());
  auto *s = static_cast<trecordval *>(src.get());
  static_cast<tarrval *>(s->elems()->at(1).get())->elems()->at(0) = make<tstringval>("one");
  s->elems()->at(0) = nullptr;  // an empty slot stays empty

  ref<tval> copy = src->computeref();
  ASSERT_NE(copy.get(), src.get());
  auto *c = static_cast<trecordval *>(copy.get());
  EXPECT_STREQ(c->classname(), "trecordval");
  EXPECT_EQ(c->typ, rec);
  EXPECT_FALSE(c->elems()->at(0));
  EXPECT_NE(c->elems().get(), s->elems().get());
  auto *cxs = static_cast<tarrval *>(c->elems()->at(1).get());
  auto *sxs = static_cast<tarrval *>(s->elems()->at(1).get());
  ASSERT_NE(cxs, sxs);
  ASSERT_NE(cxs->elems()->at(0).get(), sxs->elems()->at(0).get());
  static_cast<tstringval *>(cxs->elems()->at(0).get())->text = "changed";
  EXPECT_EQ(static_cast<tstringval *>(sxs->elems()->at(0).get())->text, "one");

  tarrval a(newtype<tarrtyp>(stdt.integer, 0, 3), 3);
  a.append(make<tintval>(9));
  ref<tval> ac = a.computeref();
  EXPECT_EQ(static_cast<tarrval *>(ac.get())->low, 3);
  EXPECT_EQ(ac->typ, a.typ);
  static_cast<tintval *>(static_cast<tarrval *>(ac.get())->elems()->at(0).get())->ord = 1;
  EXPECT_EQ(static_cast<tintval *>(a.elems()->at(0).get())->ord, 9);
}

namespace {
// A node that never matches: enough to stand in a pattern value.
class tnomatch final : public tpattern {
public:
  bool first(tmatch &, int32_t, int32_t, int32_t &) override { return false; }
  bool next(tmatch &, int32_t, int32_t, size_t, int32_t &) override { return false; }
};
}  // namespace

TEST_F(TypesValues, ComputerefOfScalarsPatternsAndFiles) {
  ref<tpattern> node = make<tnomatch>();
  auto pv = make<tpatval>(node);
  ref<tval> pc = pv->computeref();
  EXPECT_NE(pc.get(), pv.get());
  EXPECT_EQ(static_cast<tpatval *>(pc.get())->pat.get(), node.get());  // the pattern is shared

  auto fv = make<tfileval>();
  EXPECT_EQ(fv->computeref().get(), fv.get());  // files are never copied

  auto sv = make<tstringval>("abc");
  sv->typ = nullptr;
  ref<tval> sc = sv->computeref();
  EXPECT_NE(sc.get(), sv.get());
  EXPECT_EQ(sc->typ, stdt.string);
  static_cast<tstringval *>(sc.get())->text = "x";
  EXPECT_EQ(sv->text, "abc");

  auto color = newtype<tsettyp>(stdt.integer);
  auto set = make<tsetval>(std::bitset<256>().set(3), color);
  ref<tval> setc = set->computeref();
  EXPECT_NE(setc.get(), set.get());
  EXPECT_EQ(setc->typ, color);
  EXPECT_TRUE(static_cast<tsetval *>(setc.get())->bits.test(3));

  auto iv = make<tintval>(4);
  ref<tval> ic = iv->computeref();
  EXPECT_NE(ic.get(), iv.get());
  EXPECT_EQ(static_cast<tintval *>(ic.get())->ord, 4);
}

// ------------------------------------------------------- assignment rule

// One assignment: slot 0 of a fresh list holds `old` (or nothing), the
// target type is T, the value v. The test keeps a second reference to v, as
// a variable or a literal node would, so the rule cannot simply take a
// temporary over.
struct tassigncase {
  const char *what;
  ttyp *target;
  std::function<ref<tval>()> old;  // null: the slot is empty
  std::function<ref<tval>()> value;
  enum { takes_copy, takes_value, changes_old, reports, faults } outcome;
  std::string trace;   // trace text of the slot's object afterwards
  std::string report;  // console output (run-time error report)
  std::function<void(tval *now, tval *v)> extra = nullptr;
};

class AssignRule : public TypesValues, public ::testing::WithParamInterface<tassigncase> {};

TEST_P(AssignRule, StoresAsTheRuleSays) {
  const tassigncase &c = GetParam();
  g.executing = 1;
  runstate.routinelabel.clear();
  tloc l;
  l.list = make<tvallist>();
  l.list->setcount(1);
  l.typ = c.target;
  ref<tval> made = c.old ? c.old() : nullptr;
  const std::string oldtrace = made ? made->tracestr() : "";
  // The slot is the only owner of its object, so a rule that changes it in
  // place may do so; the test looks at it through a plain pointer. (Only a
  // rule that replaces the object keeps a reference here, so that the
  // address cannot be reused by the new object.)
  tval *const oldp = made.get();
  const bool replaces = c.outcome == tassigncase::takes_copy || c.outcome == tassigncase::takes_value;
  l.list->at(0) = made;
  if (!replaces) made = nullptr;
  struct {
    tval *get() const { return p; }
    tval *operator->() const { return p; }
    tval *p;
  } old{oldp};
  ref<tval> v = c.value();
  ref<tval> keep = v;

  if (c.outcome == tassigncase::faults) {
    EXPECT_THROW(assign_value(l, v), tfault);
    EXPECT_EQ(l.list->at(0).get(), old.get());
    EXPECT_EQ(old->tracestr(), oldtrace);
    g.executing = 0;
    return;
  }
  std::string printed = console_of([&] { assign_value(l, v); });
  g.executing = 0;
  EXPECT_EQ(printed, c.report);
  tval *now = l.list->at(0).get();
  ASSERT_TRUE(now);
  switch (c.outcome) {
    case tassigncase::takes_copy:
      EXPECT_NE(now, v.get());
      EXPECT_NE(now, old.get());
      EXPECT_STREQ(now->classname(), v->classname());
      break;
    case tassigncase::takes_value:
      EXPECT_EQ(now, v.get());
      break;
    default:  // changes_old, reports
      EXPECT_EQ(now, old.get());
      break;
  }
  EXPECT_EQ(now->tracestr(), c.outcome == tassigncase::reports ? oldtrace : c.trace);
  if (c.extra) c.extra(now, v.get());
}

ref<tval> I(int32_t x) { return make<tintval>(x); }
ref<tval> C(char x) { return make<tcharval>(static_cast<uint8_t>(x)); }
ref<tval> S(const char *x) { return make<tstringval>(x); }
ref<tval> typed(ref<tval> v, ttyp *t) {
  v->typ = t;
  return v;
}
ref<tval> arr(tarrtyp *t, int32_t x, int32_t y) {
  auto a = make<tarrval>(t, 0);
  a->append(I(x));
  a->append(I(y));
  return a;
}
ref<tval> rec(trecordtyp *t, int32_t x) {
  auto r = t->genval();
  static_cast<trecordval *>(r.get())->elems()->at(0) = I(x);
  return r;
}
// A pointer value of type ^target designating slot `index` of a new list.
ref<tval> pointer(ttyp *target, int32_t index, int32_t level = 1) {
  auto p = make<trefval>();
  p->list = make<tvallist>();
  p->list->setcount(index + 1);
  p->index = index;
  p->level = level;
  p->typ = newtype<tpointertyp>(target);
  return p;
}
const std::bitset<256> &bits_of(tval *v) { return static_cast<tsetval *>(v)->bits; }

// Built when the tests are registered, after the standard types exist.
std::vector<tassigncase> assigncases() {
  ensure_std_types();
  using A = tassigncase;
  ttyp *sub = subrange<tinttyp>(stdt.integer, 1, 10);
  auto *arr0 = newtype<tarrtyp>(stdt.integer, 2, 0), *arr1 = newtype<tarrtyp>(stdt.integer, 2, 0);
  auto *rec0 = newtype<trecordtyp>(), *rec1 = newtype<trecordtyp>();
  rec0->add("a", stdt.integer);
  rec1->add("a", stdt.integer);
  auto *cls = newtype<tclasstyp>(nullptr), *cls2 = newtype<tclasstyp>(nullptr);
  cls->add("n", stdt.integer);
  cls2->add("n", stdt.integer);
  auto *pint = newtype<tpointertyp>(stdt.integer);
  const std::string arr57 = "\r\n   0:tintval 5\r\n   1:tintval 7\r\n";
  return {
      // 1. an empty slot receives a copy of the value
      {"1 empty slot integer", stdt.integer, nullptr, [] { return I(5); }, A::takes_copy, "5", ""},
      {"1 empty slot array is independent", arr0, nullptr, [=] { return arr(arr0, 5, 7); }, A::takes_copy, arr57,
       "",
       [](tval *now, tval *v) {
         EXPECT_NE(static_cast<tarrval *>(now)->elems().get(), static_cast<tarrval *>(v)->elems().get());
         EXPECT_NE(static_cast<tarrval *>(now)->elems()->at(0).get(), static_cast<tarrval *>(v)->elems()->at(0).get());
       }},
      // 2. matching types: an independent copy
      {"2 subrange accepts 25", sub, [] { return I(3); }, [] { return I(25); }, A::takes_copy, "25", ""},
      {"2 subrange value into integer", stdt.integer, [] { return I(3); }, [=] { return typed(I(4), sub); },
       A::takes_copy, "4", ""},
      {"2 same array type", arr0, [=] { return arr(arr0, 0, 0); }, [=] { return arr(arr0, 5, 7); }, A::takes_copy,
       arr57, "",
       [](tval *now, tval *v) {
         EXPECT_NE(static_cast<tarrval *>(now)->elems()->at(0).get(), static_cast<tarrval *>(v)->elems()->at(0).get());
       }},
      {"2 same record type", rec0, [=] { return rec0->genval(); }, [=] { return rec(rec0, 8); }, A::takes_copy,
       "\r\n   0:tintval 8\r\n", ""},
      {"2 two pointer types to integer", pint, [] { return pointer(stdt.integer, 2); },
       [] { return pointer(stdt.integer, 4); }, A::takes_copy, "adr=4 ", "",
       [](tval *now, tval *v) {
         EXPECT_EQ(static_cast<trefval *>(now)->list.get(), static_cast<trefval *>(v)->list.get());
       }},
      {"2 string", stdt.string, [] { return S("old"); }, [] { return S("new"); }, A::takes_copy, "'new'", ""},
      // 3. the real type: the old object changes in place
      {"3 real := integer", stdt.real, [] { return make<trealval>(1.5); }, [] { return I(7); }, A::changes_old, "7",
       ""},
      {"3 real := string gives 0", stdt.real, [] { return make<trealval>(1.5); }, [] { return S("9"); },
       A::changes_old, "0", ""},
      // 4. string
      {"4 string := char", stdt.string, [] { return S("old"); }, [] { return C('x'); }, A::changes_old, "'x'", ""},
      {"4 string := integer keeps the text", stdt.string, [] { return S("old"); }, [] { return I(4); },
       A::changes_old, "'old'", ""},
      // 5. char
      {"5 char := empty string gives code 0", stdt.character, [] { return C('q'); }, [] { return S(""); },
       A::changes_old, std::string("[") + '\0' + "]", ""},
      {"5 char := xyz", stdt.character, [] { return C('q'); }, [] { return S("xyz"); }, A::changes_old, "[x]", ""},
      {"5 char := integer", stdt.character, [] { return C('q'); }, [] { return I(65); }, A::reports, "",
       "Ausfuehrung Fehler: Falscher Typ bei char Zuweisung \n"},
      // 6. pointer of another target type: list and index are taken over, the level stays
      {"6 pointer := pointer to char", pint, [] { return pointer(stdt.integer, 2, 1); },
       [] { return pointer(stdt.character, 4, 3); }, A::changes_old, "adr=4 ", "",
       [](tval *now, tval *v) {
         EXPECT_EQ(static_cast<trefval *>(now)->list.get(), static_cast<trefval *>(v)->list.get());
         EXPECT_EQ(static_cast<trefval *>(now)->level, 1);
       }},
      // 7. enumeration from an integer (a comparison yields one)
      {"7 boolean := 3 > 2", stdt.boolean, [] { return make<tenumval>(0, stdt.boolean); }, [] { return I(1); },
       A::changes_old, "1", ""},
      {"7 boolean := subrange integer", stdt.boolean, [] { return make<tenumval>(1, stdt.boolean); },
       [=] { return typed(I(0), sub); }, A::changes_old, "0", ""},
      // 8. the integer type: the value must be an integer value object
      {"8 integer := tintval of another type", stdt.integer, [] { return I(1); },
       [] { return typed(I(12), stdt.boolean); }, A::changes_old, "12", ""},
      {"8 integer := boolean value", stdt.integer, [] { return I(1); }, [] { return make<tenumval>(1, stdt.boolean); },
       A::faults, "", ""},
      {"8 integer := char", stdt.integer, [] { return I(1); }, [] { return C('a'); }, A::faults, "", ""},
      // 9. an array of another array type: a deep copy
      {"9 array := other array type", arr0, [=] { return arr(arr0, 0, 0); }, [=] { return arr(arr1, 5, 7); },
       A::takes_copy, arr57, ""},
      // 2. with a class type: the copy is a new instance with default fields
      {"2 same class type", cls, [=] { return cls->genval(); }, [=] { return rec(cls, 5); }, A::takes_copy,
       "\r\n   0:tintval 0\r\n", ""},
      // 10. a class value of another type is shared
      {"10 class value is shared", cls, [=] { return cls->genval(); }, [=] { return rec(cls2, 5); },
       A::takes_value, "\r\n   0:tintval 5\r\n", ""},
      // 11. the pattern type: shared
      {"11 pattern := string is shared", stdt.pattern, [] { return make<tpatval>(); }, [] { return S("ab"); },
       A::takes_value, "'ab'", ""},
      // 12. a record of another record type: a deep copy
      {"12 record := other record type", rec0, [=] { return rec0->genval(); }, [=] { return rec(rec1, 6); },
       A::takes_copy, "\r\n   0:tintval 6\r\n", ""},
      // 13. set: the bits are copied into the old object
      {"13 set := untyped set", stdt.charset,
       [] { return make<tsetval>(std::bitset<256>().set('a'), stdt.charset); },
       [] { return make<tsetval>(std::bitset<256>().set('b').set('c')); }, A::changes_old, "", "",
       [](tval *now, tval *v) {
         EXPECT_EQ(bits_of(now), bits_of(v));
         EXPECT_EQ(now->typ, stdt.charset);
       }},
      // 14. anything else is reported and leaves the slot as it was
      {"14 record := integer", rec0, [=] { return rec(rec0, 3); }, [] { return I(1); }, A::reports, "",
       "Ausfuehrung Fehler: Zuweisung verschiedene Typen l=trecordtyp r=tinttyp \n"},
      {"14 array := integer", arr0, [=] { return arr(arr0, 1, 2); }, [] { return I(1); }, A::reports, "",
       "Ausfuehrung Fehler: Zuweisung verschiedene Typen l=tarrtyp r=tinttyp \n"},
      {"14 file := string", stdt.file, [] { return make<tfileval>(); }, [] { return S("x"); }, A::reports, "",
       "Ausfuehrung Fehler: Zuweisung verschiedene Typen l=tfiletyp r=tstringtyp \n"},
      {"14 integer subrange := char", sub, [] { return I(2); }, [] { return C('a'); }, A::reports, "",
       "Ausfuehrung Fehler: Zuweisung verschiedene Typen l=tinttyp r=tchartyp \n"},
      {"14 set := integer", stdt.charset, [] { return make<tsetval>(); }, [] { return I(1); }, A::reports, "",
       "Ausfuehrung Fehler: Zuweisung verschiedene Typen l=tsettyp r=tinttyp \n"},
      {"14 boolean := char", stdt.boolean, [] { return make<tenumval>(1, stdt.boolean); }, [] { return C('a'); },
       A::reports, "", "Ausfuehrung Fehler: Zuweisung verschiedene Typen l=tenumtyp r=tchartyp \n"},
  };
}

std::string casename(const ::testing::TestParamInfo<tassigncase> &info) {
  std::string s;
  for (const char *p = info.param.what; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return s + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Table, AssignRule, ::testing::ValuesIn(assigncases()), casename);

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// The ownership rule: a slot's object is changed in place only when nobody
// else holds it, and a stored array never shares element objects.
TEST_F(TypesValues, InPlaceRulesLeaveAHeldObjectAlone) {
  g.executing = 1;
  tloc l;
  l.list = make<tvallist>();
  l.list->setcount(1);
  l.typ = stdt.string;
  ref<tval> held = make<tstringval>("abc");
  l.list->at(0) = held;  // held by the slot and by a reader
  assign_value(l, make<tcharval>('z'));
  EXPECT_EQ(static_cast<tstringval *>(held.get())->text, "abc");
  EXPECT_NE(l.list->at(0).get(), held.get());
  EXPECT_EQ(l.list->at(0)->tracestr(), "'z'");
  g.executing = 0;
}

TEST_F(TypesValues, StoredArraysNeverShareElements) {
  auto *t = newtype<tarrtyp>(stdt.integer, 0, 0);
  auto shared = make<tintval>(10);
  auto a = make<tarrval>(t);
  a->append(shared);  // a fresh array whose element someone else holds
  EXPECT_FALSE(issole(a.get()));
  ref<tval> stored = slotvalue(a);
  EXPECT_NE(stored.get(), a.get());
  EXPECT_NE(static_cast<tarrval *>(stored.get())->elems()->at(0).get(), shared.get());

  ref<tval> fresh = make<tarrval>(t);
  static_cast<tarrval *>(fresh.get())->append(make<tintval>(1));
  EXPECT_TRUE(issole(fresh.get()));
  ref<tval> kept = slotvalue(fresh);
  if (storeshortcuts)
    EXPECT_EQ(kept.get(), fresh.get());  // nobody else can see it: no copy
  else
    EXPECT_NE(kept.get(), fresh.get());
}

TEST_F(TypesValues, UnshareCopiesOnlyWhatOthersHold) {
  ref<tval> slot = make<tintval>(1);
  tval *own = slot.get();
  EXPECT_EQ(unshare(slot), own);
  ref<tval> reader = slot;
  EXPECT_NE(unshare(slot), own);
  EXPECT_EQ(reader.get(), own);
  auto f = make<tfileval>();
  ref<tval> fslot = f;  // files are shared by design
  EXPECT_EQ(unshare(fslot), f.get());
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// A record whose pointer field points at a sibling field, and an array of
// records whose pointers point into the array: both are freed when the
// last outside holder lets go.
TEST_F(TypesValues, PointersAmongTheirOwnElementsAreFreed) {
  auto *rec = newtype<trecordtyp>();
  rec->add("n", stdt.integer);
  rec->add("p", newtype<tpointertyp>(stdt.integer));
  ref<tval> n;
  {
    ref<tval> r = rec->genval();
    auto *rv = static_cast<trecordval *>(r.get());
    n = rv->elems()->at(0);
    auto *p = static_cast<trefval *>(rv->elems()->at(1).get());
    p->list = rv->elems();  // p := @r.n
    p->index = 0;
  }
  EXPECT_EQ(n->refcount(), 1);

  auto *arr = newtype<tarrtyp>(rec, 2, 0);
  {
    ref<tval> a = arr->genval();
    auto *av = static_cast<tarrval *>(a.get());
    n = av->elems()->at(1);
    auto *first = static_cast<trecordval *>(av->elems()->at(0).get());
    auto *p = static_cast<trefval *>(first->elems()->at(1).get());
    p->list = av->elems();  // a[0].p := @a[1]
    p->index = 1;
  }
  EXPECT_EQ(n->refcount(), 1);

  // A pointer that somebody else holds keeps the list alive; when it goes
  // too, so does the list.
  ref<tval> keptpointer;
  {
    ref<tval> r = rec->genval();
    auto *rv = static_cast<trecordval *>(r.get());
    n = rv->elems()->at(0);
    auto *p = static_cast<trefval *>(rv->elems()->at(1).get());
    p->list = rv->elems();
    keptpointer = make<trefval>(tloc{rv->elems(), 0, 1, stdt.integer, nullptr});
  }
  EXPECT_EQ(n->refcount(), 2);
  keptpointer = nullptr;
  EXPECT_EQ(n->refcount(), 1);
}

}  // namespace
}  // namespace tv

// Object library: lists, raw arrays, the object stream behind deepclone and
// the reference count's release of objects and long chains.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/objarray.h"
#include "runtime/objmisc.h"
#include "runtime/objstream.h"
#include "runtime/sourcelines.h"

namespace tv {
namespace {

// Counts destructions, and holds one reference so that chains can be built.
struct tcounted : tmyobject {
  // The counter is shared by all tests of this program, so a test that reads it sets it to zero
  // first.
  static inline int destroyed = 0;
  // This reference owns the next object, so destroying one link releases the following one.
  ref<tmyobject> next;
  ~tcounted() override { ++destroyed; }
};

// Index 5 of an empty list gives six slots, of which 0 to 4 hold null references.
TEST(ObjectList, PutBeyondEndExtendsWithNilSlots) {
  tmylist l;
  auto x = make<tmyinteger>(7);
  l.put(5, x);
  ASSERT_EQ(l.count(), 6);
  for (int32_t i = 0; i < 5; ++i) EXPECT_FALSE(l.get(i)) << i;
  EXPECT_EQ(l.get(5).get(), x.get());
}

TEST(ObjectList, ShrinkingKeepsFormerElementsAlive) {
  tmylist l;
  auto x = make<tmystring>("abc");
  l.add(x);
  l.add(x);
  l.setcount(0);
  EXPECT_EQ(l.count(), 0);
  // The list held two references besides the one in x. A count of 1 shows that shrinking gave both
  // back, while x alone keeps the object and its value alive.
  EXPECT_EQ(x->refcount(), 1);
  EXPECT_EQ(x->value, "abc");
}

TEST(ObjectList, IndexOutOfRangeIsAFault) {
  tmylist l;
  l.add(make<tmyobject>());
  EXPECT_THROW(l.get(1), tfault);
  EXPECT_THROW(l.get(-1), tfault);
  EXPECT_THROW(l.remove_at(1), tfault);
  EXPECT_THROW(l.insert(2, nullptr), tfault);
}

// Adding an element that is already present returns its existing index. Inserting one moves it:
// {a, b} with b inserted at 0 becomes {b, a}, still two elements.
TEST(Set, AddAndInsertKeepOneOccurrence) {
  tset s;
  auto a = make<tmyobject>(), b = make<tmyobject>();
  EXPECT_EQ(s.add(a), 0);
  EXPECT_EQ(s.add(b), 1);
  EXPECT_EQ(s.add(a), 0);
  s.insert(0, b);
  ASSERT_EQ(s.count(), 2);
  EXPECT_EQ(s.get(0).get(), b.get());
  EXPECT_EQ(s.get(1).get(), a.get());
}

TEST(Array, GrowsByFourThenSixteenThenAQuarter) {
  tintarray a;
  std::vector<int32_t> seen;
  for (int32_t i = 0; i < 95; ++i) {
    a.add(i);
    if (seen.empty() || seen.back() != a.capacity()) seen.push_back(a.capacity());
  }
  // Steps of 4 lead to 12, steps of 16 lead from there to 76, and then a quarter, 76 / 4 = 19,
  // gives 95. The loop adds exactly 95 elements, so the array ends full and no further step is
  // recorded.
  EXPECT_EQ(seen, (std::vector<int32_t>{4, 8, 12, 28, 44, 60, 76, 95}));
  for (int32_t i = 0; i < 95; ++i) ASSERT_EQ(a.get(i), i);
}

TEST(Array, CapacityLimitsAreFaults) {
  tarray a(8);
  double v = 1.5;
  a.add(&v);
  a.add(&v);
  // With two elements of 8 bytes, capacity 1 is below the count. The other value is 268435455
  // elements, or 2147483640 bytes, just under the 32-bit signed limit, and is refused as too
  // large. Both cases give the same message.
  for (int32_t n : {1, 2147483647 / 8}) {
    try {
      a.setcapacity(n);
      ADD_FAILURE() << "no fault for capacity " << n;
    } catch (const tfault &f) {
      EXPECT_STREQ(f.what(), "Tarray Capacity");
    }
  }
  a.setcapacity(2);  // equal to count is allowed
  EXPECT_EQ(a.capacity(), 2);
}

TEST(Array, SetCountReservesAndCloneCopiesData) {
  tarray a(3);
  a.setcount(5);
  EXPECT_EQ(a.capacity(), 5);
  a.put(4, "xyz");
  ref<tmyobject> copy = a.clone();
  auto *c = as<tarray>(copy);
  // Overwriting the original after cloning shows that the copy has its own storage. Elements are 3
  // raw bytes, so the literal's terminating zero is not part of them, and the comparison uses
  // memcmp with an explicit length.
  a.put(4, "abc");
  ASSERT_EQ(c->count(), 5);
  EXPECT_EQ(c->elemsize(), 3);
  EXPECT_EQ(std::memcmp(c->element(4), "xyz", 3), 0);
}

// The whole string must match, so the prefix "alph" is not found. Bytes C4 and E4 differ by 20
// hex, just as ASCII upper and lower case do, so folding by that bit alone would wrongly make them
// equal.
TEST(StringList, IndexOfIgnoresAsciiCaseOnly) {
  tmystringlist l;
  l.add("Alpha");
  l.add("beta");
  l.add("\xC4rger");  // Windows-1252 A-umlaut: not folded
  EXPECT_EQ(l.indexof("ALPHA"), 0);
  EXPECT_EQ(l.indexof("Beta"), 1);
  EXPECT_EQ(l.indexof("\xE4rger"), -1);
  EXPECT_EQ(l.indexof("alph"), -1);
  EXPECT_THROW(l.get(3), tfault);
}

// An edge is entered in the outedges of its first node and the inedges of its second. Deleting it
// clears both lists but leaves the edge object usable, so it can be initialised again below.
TEST(Graph, DeleteEdgeUnlinksBothNodes) {
  ref<tnode> a = make<tnode>(), b = make<ttnode>();
  auto e = make<tedge>();
  e->init(a.get(), b.get());
  EXPECT_EQ(a->outedges->indexof(e.get()), 0);
  EXPECT_EQ(b->inedges->indexof(e.get()), 0);
  e->delete_edge();
  EXPECT_EQ(a->outedges->count(), 0);
  EXPECT_EQ(b->inedges->count(), 0);
  // A node that dies leaves no dangling pointer in an edge that outlives it.
  e->init(a.get(), b.get());
  // This drops the only counted reference to the node, although the edge still points to it. The
  // node's destruction has to clear outnode and leave the other end alone.
  a = nullptr;
  EXPECT_EQ(e->outnode, nullptr);
  EXPECT_EQ(e->innode, b.get());
}

// Without a stream the calls are accepted and ignored. The empty handles and the unchanged
// reference count show that the writer did not keep the object, and the reader answers with null,
// empty or zero values instead of a fault.
TEST(ObjectStream, WriterWithoutStreamDoesNothing) {
  tmywriter w;
  EXPECT_FALSE(w.enabled);
  auto x = make<tmyinteger>(3);
  w.writeobject(x.get());
  w.writestring("abc");
  w.writeinteger(1);
  w.writedouble(2.5);
  EXPECT_TRUE(w.handles.empty());
  EXPECT_EQ(x->refcount(), 1);

  tmyreader r;
  EXPECT_FALSE(r.readobject());
  EXPECT_EQ(r.readstring(), "");
  EXPECT_EQ(r.readinteger(), 0);
}

TEST(ObjectStream, PrimitivesRoundTripAcrossBufferBoundaries) {
  tmemorystream s;
  const std::string big(2500, 'q');
  const double reals[3] = {1.5, -2.25, 1e300};
  const int32_t ints[2] = {-7, 2147483647};
  {
    // The writer is never flushed explicitly. Its scope ends before the stream is rewound, so
    // bytes it still holds must reach the stream by the time it is destroyed.
    tmywriter w(&s);
    w.writestring("");
    w.writestring(big);
    w.writereals(reals, 3);
    w.writeints(ints, 2);
    w.writedouble(0.125);
  }
  s.seek(0);
  tmyreader r(&s);
  // Values are read in the same order and with the same types as they were written. The long
  // string pushes the numbers after it to offsets that do not line up with the buffer.
  EXPECT_EQ(r.readstring(), "");
  EXPECT_EQ(r.readstring(), big);
  double rr[3];
  int32_t ri[2];
  r.readreals(rr, 3);
  r.readints(ri, 2);
  EXPECT_EQ(std::memcmp(rr, reals, sizeof rr), 0);
  EXPECT_EQ(std::memcmp(ri, ints, sizeof ri), 0);
  EXPECT_EQ(r.readdouble(), 0.125);
  // Running out of data is a fault, unlike reading without a stream, which gives 0.
  EXPECT_THROW(r.readinteger(), tfault);  // past the end
}

TEST(ObjectStream, UnknownClassNameIsAFault) {
  tmemorystream s;
  {
    tmywriter w(&s);
    // A bare string stands where readobject looks for a class name. No factory is registered under
    // it, so no object can be created.
    w.writestring("tnosuchclass");
  }
  s.seek(0);
  tmyreader r(&s);
  EXPECT_THROW(r.readobject(), tfault);
}

TEST(ObjectStream, RegisteredClassIsReadBack) {
  struct tlate final : tmyobject {
    const char *classname() const override { return "tlate"; }
  };
  // deepclone goes through the object stream and rebuilds the object from its class name, so the
  // registered name must equal what classname() returns, and registration must come before the
  // copy is made.
  register_class("tlate", [] { return ref<tmyobject>(new tlate()); });
  auto copy = make<tlate>()->deepclone();
  ASSERT_TRUE(copy);
  EXPECT_STREQ(copy->classname(), "tlate");
}

TEST(DeepClone, SharedObjectIsCopiedOnce) {
  auto l = make<tmylist>();
  auto x = make<tmystring>("shared");
  l->add(x);
  l->add(nullptr);
  l->add(x);
  ref<tmyobject> copy = l->deepclone();
  auto *c = as<tmylist>(copy);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->count(), 3);
  EXPECT_NE(c, l.get());  // a new list, not the original
  EXPECT_FALSE(c->get(1));
  EXPECT_NE(c->get(0).get(), x.get());
  // Slots 0 and 2 must be the same new object. Comparing only the values would not notice a copy
  // that had been made twice.
  EXPECT_EQ(c->get(0).get(), c->get(2).get());
  EXPECT_EQ(as<tmystring>(c->get(0))->value, "shared");
}

TEST(DeepClone, LibraryClassesRoundTrip) {
  auto l = make<tmylist>();
  auto sl = make<tmystringlist>();
  sl->add("eins");
  sl->add("");
  sl->add(std::string(1500, 'z'));  // longer than the stream buffer
  auto ia = make<tintarray>();
  // A negative number and the largest 32-bit value check that the sign and all the bytes survive.
  for (int32_t v : {3, -1, 2147483647}) ia->add(v);
  auto ra = make<tarray>(2);
  ra->add("ab");
  l->add(sl);
  l->add(ia);
  l->add(ra);
  l->add(make<tmyreal>(-0.5));
  l->add(make<tmyinteger>(-42));

  ref<tmyobject> copy = l->deepclone();
  auto *c = as<tmylist>(copy);
  ASSERT_TRUE(c);
  auto *csl = as<tmystringlist>(c->get(0));
  auto *cia = as<tintarray>(c->get(1));
  auto *cra = as<tarray>(c->get(2));
  // The casts are checked together before use, since a wrong class in any slot would otherwise
  // lead to a null dereference below.
  ASSERT_TRUE(csl && cia && cra);
  EXPECT_EQ(csl->l, sl->l);
  ASSERT_EQ(cia->count(), 3);
  EXPECT_EQ(cia->get(0), 3);
  EXPECT_EQ(cia->get(1), -1);
  EXPECT_EQ(cia->get(2), 2147483647);
  ASSERT_EQ(cra->count(), 1);
  EXPECT_EQ(cra->elemsize(), 2);
  EXPECT_EQ(std::memcmp(cra->element(0), "ab", 2), 0);
  EXPECT_EQ(as<tmyreal>(c->get(3))->value, -0.5);
  EXPECT_EQ(as<tmyinteger>(c->get(4))->value, -42);
}

// The list holds only the nodes, so the edge is reached through them, and it points back to both.
// The copy must resolve this cycle to the new objects: one new edge, found from either new node,
// with its ends at ca and cb rather than at a and b.
TEST(DeepClone, GraphKeepsItsShape) {
  auto graph = make<tmylist>();
  auto a = make<tnode>(), b = make<tnode>();
  graph->add(a);
  graph->add(b);
  auto e = make<tedge>();
  e->init(a.get(), b.get());

  ref<tmyobject> copy = graph->deepclone();
  auto *c = as<tmylist>(copy);
  ASSERT_TRUE(c);
  auto *ca = as<tnode>(c->get(0));
  auto *cb = as<tnode>(c->get(1));
  ASSERT_TRUE(ca && cb);
  ASSERT_EQ(ca->outedges->count(), 1);
  auto *ce = as<tedge>(ca->outedges->get(0));
  ASSERT_TRUE(ce);
  EXPECT_NE(ce, e.get());
  EXPECT_EQ(ce->outnode, ca);
  EXPECT_EQ(ce->innode, cb);
  EXPECT_EQ(cb->inedges->get(0).get(), ce);
}

TEST(RefCount, LastReferenceDestroysTheObject) {
  tcounted::destroyed = 0;
  ref<tmyobject> a = make<tcounted>();
  ref<tmyobject> b = a;
  // Two references share the object, so clearing the first must not destroy it; only clearing the
  // second does.
  a = nullptr;
  EXPECT_EQ(tcounted::destroyed, 0);
  b = nullptr;
  EXPECT_EQ(tcounted::destroyed, 1);
}

TEST(RefCount, LongChainIsFreedWithoutDeepRecursion) {
  constexpr int n = 1000000;
  tcounted::destroyed = 0;
  auto head = make<tcounted>();
  tcounted *last = head.get();
  for (int i = 1; i < n; ++i) {
    auto next = make<tcounted>();
    // The local reference ends with each round, so every link is owned only by the one before it
    // and the first only by head. last is a plain pointer and does not count.
    last->next = next;
    last = next.get();
  }
  // This one release frees all million objects. If each destructor called the next one directly,
  // the nesting would be a million deep and could exhaust the stack.
  head = nullptr;
  EXPECT_EQ(tcounted::destroyed, n);
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// Object memory hands a freed block of a size out again and keeps blocks
// of different sizes apart; objects of every size keep their contents.
TEST(ObjectMemory, BlocksOfEverySizeKeepTheirBytes) {
  std::vector<std::pair<unsigned char *, size_t>> blocks;
  // The sizes run past kLargest, so requests above the limit are covered too. All blocks are held
  // at once, each filled with the low byte of its size, so overlapping blocks would spoil each
  // other's pattern before the check below.
  for (size_t n = 1; n <= objectmemory::kLargest + 64; n += 7) {
    auto *p = static_cast<unsigned char *>(objectmemory::take(n));
    std::memset(p, static_cast<int>(n & 0xff), n);
    blocks.emplace_back(p, n);
  }
  for (auto [p, n] : blocks)
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], n & 0xff) << n;
  // The size is passed back with the block and must be the one it was taken with.
  for (auto [p, n] : blocks) objectmemory::give(p, n);
}

// Kept source lines: many lines across chunks, an empty line, a line longer
// than a chunk and bytes of every value come back as they were.
TEST(SourceLines, LinesComeBackAcrossChunks) {
  auto store = make<tsourcelines>();
  std::vector<std::pair<const char *, std::string>> kept;
  for (int i = 0; i < 20000; ++i) {
    std::string line = "line " + std::to_string(i) + std::string(static_cast<size_t>(i % 50), 'x');
    kept.emplace_back(store->keep(line), line);
  }
  const std::string empty, huge(objectmemory::kChunk + 10, 'L');
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  // The line with every byte value includes zero, so text cannot rely on a terminator to find the
  // end.
  for (const std::string &s : {empty, huge, bytes}) kept.emplace_back(store->keep(s), s);
  // The pointers are read only after everything has been kept, so lines stored early must not move
  // when later chunks are added.
  for (auto &[at, line] : kept) ASSERT_EQ(tsourcelines::text(at), line);
}

}  // namespace
}  // namespace tv

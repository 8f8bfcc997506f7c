// The symbol table's name lookup: newest entry first, scopes cut off by
// truncation, through the hash index beside the table.
#include <gtest/gtest.h>

#include "runtime/symbols.h"

namespace tv {
namespace {

class Symbols : public ::testing::Test {
protected:
  void SetUp() override {
    init_std_types();
    mark = symtab->count();
  }
  void TearDown() override { symtab->setcount(mark); }
  int32_t mark = 0;
};

TEST_F(Symbols, NewestEntryOfANameIsFound) {
  declareconst("sym_a", make<tintval>(1));
  declaretype("sym_b", stdt.integer);
  const int32_t first = symtab->count() - 2;
  EXPECT_EQ(lookup("sym_a"), first);
  EXPECT_EQ(lookup("sym_b"), first + 1);
  declareconst("sym_a", make<tintval>(2));  // hides the older one
  EXPECT_EQ(lookup("sym_a"), first + 2);
  EXPECT_EQ(lookup("sym_nothing"), -1);
}

TEST_F(Symbols, ACutScopeUncoversTheOlderEntries) {
  declareconst("sym_x", make<tintval>(1));
  const int32_t outer = symtab->count() - 1;
  const int32_t scope = symtab->count();
  declareconst("sym_x", make<tintval>(2));
  declareconst("sym_inner", make<tintval>(3));
  EXPECT_EQ(lookup("sym_x"), scope);
  symtab->setcount(scope);
  EXPECT_EQ(lookup("sym_x"), outer);
  EXPECT_EQ(lookup("sym_inner"), -1);
  // A new scope reuses the positions with other names.
  declaretype("sym_y", stdt.integer);
  declareconst("sym_z", make<tintval>(4));
  EXPECT_EQ(lookup("sym_x"), outer);
  EXPECT_EQ(lookup("sym_inner"), -1);
  EXPECT_EQ(lookup("sym_y"), scope);
  EXPECT_EQ(lookup("sym_z"), scope + 1);
  // The same name again at a position it held before.
  symtab->setcount(scope);
  declareconst("sym_inner", make<tintval>(5));
  EXPECT_EQ(lookup("sym_inner"), scope);
  EXPECT_EQ(lookup("sym_y"), -1);
}

}  // namespace
}  // namespace tv

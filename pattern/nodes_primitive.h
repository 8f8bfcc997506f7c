// Primitive nodes: literals, single characters, runs, lengths, positions,
// line breaks, word boundaries and the control nodes abort, fail, fence.
#pragma once

#include <string>

#include "pattern/engine.h"

namespace tv {

// A literal. `tsv` and its family supply the text at match time instead.
class tstri : public tsimplepattern {
public:
  // The base gets the literal's length in bytes. The size is read before the string is moved from,
  // because bases are initialised before members.
  explicit tstri(std::string t = {}) : tsimplepattern(static_cast<int32_t>(t.size())), text(std::move(t)) {}
  const char *classname() const override { return "tstri"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  // An empty literal returns false because it has no first byte to offer; any other gives its
  // first byte and its whole text.
  bool startchars(tstartinfo &info) const override;
  void requiredtexts(std::vector<std::string> &texts, int depth) const override;
  // The text the node stands for at this moment.
  virtual std::string_view value() { return text; }
  // A view returned by value() may point into this string, so it must not change while that view
  // is in use.
  std::string text;

protected:
  // Compares `t` at c (letter case as the switch says).
  bool matchtext(tmatch &m, int32_t c, int32_t r, std::string_view t, int32_t &len);
};

// One character of the set. In UTF-8 it may take several bytes, all of which must fit before the
// reserve, and the length reported is in bytes.
class tany final : public tsimplepattern {
public:
  explicit tany(const tcharset &s) : tsimplepattern(1), set(s) {}
  const char *classname() const override { return "tany"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  bool startchars(tstartinfo &info) const override;
  tcaseset set;
};

// One character outside the set. It still needs a character to consume.
class tnotany final : public tsimplepattern {
public:
  explicit tnotany(const tcharset &s) : tsimplepattern(1), set(s) {}
  const char *classname() const override { return "tnotany"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  tcaseset set;
};

// The whole run of characters in the set, taken at once: with the digits as set, "12a" gives
// length 2.
class tspan final : public tsimplepattern {
public:
  tspan(const tcharset &s, bool allowempty_) : allowempty(allowempty_), set(s) {}
  const char *classname() const override { return "tspan"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  bool startchars(tstartinfo &info) const override;
  // Where the run from c ends, short of the reserve.
  int64_t runend(const tmatch &m, int32_t c, int32_t r) const;
  // Lets an empty run succeed. Then startchars returns false, as a match no longer has to begin
  // with a character of the set.
  bool allowempty;
  tcaseset set;
};

// The run of characters outside the set, possibly empty: with "," as set, "ab,c" gives length 2
// from the start and 0 at the comma. Reaching the end without finding a member is also a success.
class tupto final : public tsimplepattern {
public:
  explicit tupto(const tcharset &s) : set(s) {}
  const char *classname() const override { return "tupto"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  tcaseset set;
};

// Exactly n characters, or failure. The count is in characters but the length in bytes: two
// characters of which one takes two bytes in UTF-8 give length 3.
class tlen final : public tsimplepattern {
public:
  explicit tlen(int32_t n_) : tsimplepattern(n_ > 0 ? n_ : 0), n(n_) {}
  const char *classname() const override { return "tlen"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  int32_t n;
};

// n or more characters, one more on every retry.
class tarb final : public tpattern {
public:
  explicit tarb(int32_t n_) : tpattern(n_ > 0 ? n_ : 0), n(n_) {}
  const char *classname() const override { return "tarb"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  bool next(tmatch &m, int32_t c, int32_t r, size_t rec, int32_t &len) override;
  int32_t n;
};

// Succeeds with length 0 and stores the cursor as a character position. The variable is set during
// the attempt, before later nodes have matched, so a node with a variable counts as having
// effects.
class tcurs final : public tsimplepattern {
public:
  explicit tcurs(ref<tvarbinding> v) : var(std::move(v)) {}
  const char *classname() const override { return "tcurs"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  bool haseffects() const override { return var || tsimplepattern::haseffects(); }
  ref<tvarbinding> var;
};

// Zero-length test that the cursor is n characters from the start; a negative n fails.
class tlpos final : public tsimplepattern {
public:
  explicit tlpos(int32_t n_) : n(n_) {}
  const char *classname() const override { return "tlpos"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  int32_t n;
};

// Zero-length test that n characters remain: with 5 characters and n = 2 it succeeds only at
// position 3. It fails when the text is shorter than n.
class trpos final : public tsimplepattern {
public:
  explicit trpos(int32_t n_) : n(n_) {}
  const char *classname() const override { return "trpos"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  int32_t n;
};

// Consumes up to character position n: from position 2 with n = 5 it takes 3 characters, at 5 it
// takes none, and beyond 5 it fails.
class ttab final : public tsimplepattern {
public:
  explicit ttab(int32_t n_) : n(n_) {}
  const char *classname() const override { return "ttab"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  int32_t n;
};

// n characters before the end; with a variable, n is read at every attempt.
class trtab final : public tsimplepattern {
public:
  explicit trtab(int32_t n_, ref<tvarbinding> v = nullptr) : n(n_), var(std::move(v)) {}
  const char *classname() const override { return "trtab"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  // Overwritten from the variable at every attempt when there is one. With 10 characters and n = 3
  // the match ends at position 7.
  int32_t n;
  ref<tvarbinding> var;
};

// Fails like tfail, but also sets the match's abortflag.
class tabort final : public tsimplepattern {
public:
  const char *classname() const override { return "tabort"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
};

class tfail final : public tsimplepattern {
public:
  const char *classname() const override { return "tfail"; }
  bool first(tmatch &, int32_t, int32_t, int32_t &) override { return false; }
};

// Adds no matching of its own: first is the base's, and the flag set in the constructor is the
// only difference.
class tfence final : public tsimplepattern {
public:
  tfence() { fence = true; }
  const char *classname() const override { return "tfence"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override { return basefirst(*this, m, c, r, len); }
};

// The pair 13, 10 is tested first so that it counts as one break of length 2. If the reserve
// leaves room for one byte only, the 13 matches alone.
class tcrlf final : public tsimplepattern {
public:
  const char *classname() const override { return "tcrlf"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
};

// Zero-length: a name character follows and none precedes. In "foo bar" it succeeds at 0 and 4.
class twordstart final : public tsimplepattern {
public:
  const char *classname() const override { return "twordstart"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
};

// Zero-length: a name character precedes and none follows. In "foo bar" it succeeds at 3 and 7.
class twordend final : public tsimplepattern {
public:
  const char *classname() const override { return "twordend"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
};

// The characters of names: letters (with the German umlauts and sharp s),
// digits and the underscore.
const tcharset &lettersset();
const tcharset &digitsset();
// Built from lettersset on the first call and then kept, so the UTF-8 mode must be settled before
// that call.
const tcharset &namecharsset();

}  // namespace tv

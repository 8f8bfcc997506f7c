// Object base of every interpreter object: the intrusive reference count,
// the counted pointer `ref<T>`, the run-time fault exception and the object
// list `tlist<T>` (`tmylist` is the list of plain objects).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "runtime/objectmemory.h"

namespace tv {

// A run-time fault (range, overflow, division by zero, list index, type
// cast, input/output): it ends the current run; the command loop prints
// its message as one line and prompts again.
struct tfault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const std::string &message);

// `halt`: ends the program with an exit status. It is no fault (nothing is
// reported) and no std::exception, so that code which turns faults into
// reports lets it pass; code that cleans up on the way (temporary files)
// must let it pass too.
struct thalt {
  int status = 0;
};

class tmywriter;
class tmyreader;

template <class T> class ref;

// Root of every interpreter object. Objects are reference counted; the
// count starts at 0 and the first `ref` that takes the object raises it.
// Destruction of long chains is drained iteratively (see release_slow), so
// freeing a deep structure cannot exhaust the C++ stack.
class tmyobject {
public:
  tmyobject() = default;
  // A copy is a new object: it starts with no owners.
  tmyobject(const tmyobject &o) : refs_(0), holdsnone_(o.holdsnone_) {}
  tmyobject &operator=(const tmyobject &) { return *this; }
  virtual ~tmyobject() = default;

  // Objects come from the interpreter's object memory (objectmemory.h).
  // The size given to delete is that of the object's own class.
  static void *operator new(size_t n) { return objectmemory::take(n); }
  static void operator delete(void *p, size_t n) noexcept { objectmemory::give(p, n); }

  virtual const char *classname() const { return "tmyobject"; }
  // Member-wise copy (referenced objects are shared, not copied).
  virtual ref<tmyobject> clone() const;
  virtual void store(tmywriter &w) const;
  virtual void load(tmyreader &r);
  ref<tmyobject> deepclone() const;

  void retain() const noexcept { ++refs_; }
  void release() const noexcept {
    if (--refs_ == 0) {
      // An object that holds no counted references frees nothing else,
      // so it can go at once, without the queue for long chains.
      if (holdsnone_)
        delete this;
      else
        release_slow(this);
    }
  }
  int32_t refcount() const noexcept { return refs_; }

private:
  static void release_slow(const tmyobject *o) noexcept;
  mutable int32_t refs_ = 0;

protected:
  // Set by classes whose objects hold no counted references (scalar values).
  bool holdsnone_ = false;
};

// Intrusive counted pointer.
template <class T> class ref {
public:
  ref() noexcept = default;
  ref(std::nullptr_t) noexcept {}
  ref(T *p) noexcept : p_(p) {
    if (p_) p_->retain();
  }
  ref(const ref &o) noexcept : p_(o.p_) {
    if (p_) p_->retain();
  }
  ref(ref &&o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  template <class U>
  ref(const ref<U> &o) noexcept : p_(o.get()) {
    if (p_) p_->retain();
  }
  template <class U> ref(ref<U> &&o) noexcept : p_(o.detach()) {}
  ~ref() {
    if (p_) p_->release();
  }
  ref &operator=(const ref &o) noexcept {
    T *old = p_;
    p_ = o.p_;
    if (p_) p_->retain();
    if (old) old->release();
    return *this;
  }
  ref &operator=(ref &&o) noexcept {
    if (this != &o) {
      T *old = p_;
      p_ = o.p_;
      o.p_ = nullptr;
      if (old) old->release();
    }
    return *this;
  }
  T *get() const noexcept { return p_; }
  T *operator->() const noexcept { return p_; }
  T &operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  bool operator==(const ref &o) const noexcept { return p_ == o.p_; }
  bool operator!=(const ref &o) const noexcept { return p_ != o.p_; }
  // Takes over an object whose count was already raised for this owner.
  static ref adopt(T *p) noexcept {
    ref r;
    r.p_ = p;
    return r;
  }
  // Gives up ownership without releasing.
  T *detach() noexcept {
    T *p = p_;
    p_ = nullptr;
    return p;
  }

private:
  T *p_ = nullptr;
};

template <class T, class... A> ref<T> make(A &&...a) {
  return ref<T>(new T(std::forward<A>(a)...));
}

template <class T, class U> T *as(const ref<U> &r) {
  return dynamic_cast<T *>(r.get());
}

// The object as class T when it is exactly a T, which must be a final
// class: one comparison of type identities, much cheaper than a
// dynamic_cast (the parser and the translation ask for every node).
template <class T, class U> T *exactly(U *p) {
  static_assert(std::is_final_v<T>);
  return p && typeid(*p) == typeid(T) ? static_cast<T *>(p) : nullptr;
}

// Moves a counted pointer to a derived class the caller knows it holds.
template <class T, class U> ref<T> static_ref_cast(ref<U> &&r) {
  return ref<T>::adopt(static_cast<T *>(r.detach()));
}

// List of object references. Writing beyond the end extends the list with
// empty slots; shrinking drops the references (the objects live on while
// someone else holds them). `tmylist` is the list of plain objects; the
// interpreter also keeps typed lists (values, identifiers, statements).
template <class T> class tlist : public tmyobject {
public:
  const char *classname() const override { return "tmylist"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tlist(*this)); }

  int32_t count() const noexcept { return static_cast<int32_t>(items_.size()); }
  void setcount(int32_t n) { items_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  void setcapacity(int32_t n) { items_.reserve(n < 0 ? 0 : static_cast<size_t>(n)); }
  int32_t capacity() const noexcept { return static_cast<int32_t>(items_.capacity()); }

  const ref<T> &get(int32_t i) const {
    check(i);
    return items_[static_cast<size_t>(i)];
  }
  // Unchecked access for callers that have checked the index already.
  ref<T> &at(int32_t i) noexcept { return items_[static_cast<size_t>(i)]; }
  const ref<T> &at(int32_t i) const noexcept { return items_[static_cast<size_t>(i)]; }
  void put(int32_t i, ref<T> x) {
    if (i < 0) outofrange(i);
    if (i >= count()) setcount(i + 1);
    items_[static_cast<size_t>(i)] = std::move(x);
  }
  int32_t add(ref<T> x) {
    items_.push_back(std::move(x));
    return count() - 1;
  }
  void insert(int32_t i, ref<T> x) {
    if (i < 0 || i > count()) outofrange(i);
    items_.insert(items_.begin() + i, std::move(x));
  }
  void remove_at(int32_t i) {
    check(i);
    items_.erase(items_.begin() + i);
  }
  void exchange(int32_t i, int32_t j) {
    check(i);
    check(j);
    std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
  }
  void move(int32_t from, int32_t to) {
    check(from);
    check(to);
    ref<T> x = std::move(items_[static_cast<size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(x));
  }
  int32_t indexof(const T *x) const noexcept {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == x) return static_cast<int32_t>(i);
    return -1;
  }
  int32_t remove(const T *x) {
    int32_t i = indexof(x);
    if (i >= 0) remove_at(i);
    return i;
  }
  void clear() noexcept { items_.clear(); }

  void store(tmywriter &w) const override;
  void load(tmyreader &r) override;

  std::vector<ref<T>> &items() noexcept { return items_; }
  const std::vector<ref<T>> &items() const noexcept { return items_; }

private:
  void check(int32_t i) const {
    if (i < 0 || i >= count()) outofrange(i);
  }
  [[noreturn]] static void outofrange(int32_t i);

  std::vector<ref<T>> items_;
};

[[noreturn]] void list_index_fault(int32_t i);
// An array element outside the array: names the index as the script wrote
// it (`position` counts from the lower bound `low`) and the bounds.
[[noreturn]] void array_index_fault(int64_t position, int32_t low, int32_t count);

// Persistence of a list's elements, shared by every tlist<T> (objstream.cpp).
void list_store(tmywriter &w, int32_t n, const tmyobject *(*item)(const void *, int32_t),
                const void *list);
void list_load(tmyreader &r, void (*setcount)(void *, int32_t),
               void (*put)(void *, int32_t, ref<tmyobject>), void *list);

template <class T> void tlist<T>::outofrange(int32_t i) { list_index_fault(i); }

template <class T> void tlist<T>::store(tmywriter &w) const {
  list_store(
      w, count(),
      [](const void *l, int32_t i) -> const tmyobject * {
        return static_cast<const tlist *>(l)->items_[static_cast<size_t>(i)].get();
      },
      this);
}

template <class T> void tlist<T>::load(tmyreader &r) {
  list_load(
      r, [](void *l, int32_t n) { static_cast<tlist *>(l)->setcount(n); },
      [](void *l, int32_t i, ref<tmyobject> x) {
        static_cast<tlist *>(l)->items_[static_cast<size_t>(i)] = ref<T>(dynamic_cast<T *>(x.get()));
      },
      this);
}

using tmylist = tlist<tmyobject>;

}  // namespace tv

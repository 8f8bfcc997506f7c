// Blocks of one size for the value classes that are made and dropped on
// every step (integers, strings, the forwarding references of variable
// parameters).
// A freed block goes on a list and is handed out again; new blocks are cut
// from chunks, without the allocator's header each. Blocks are never given
// back to the system: the list is bounded by the most objects alive at
// once. Under the address sanitizer every block comes from the system
// allocator, so a use after free is still caught.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TV_POOLS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_POOLS_OFF 1
#endif
#endif

namespace tv {

template <size_t Size> class tblockpool {
public:
  static void *take() {
#ifdef TV_POOLS_OFF
    return ::operator new(Size);
#else
    if (free_) {
      void *p = free_;
      free_ = free_->next;
      return p;
    }
    if (next_ == end_) [[unlikely]]
      newchunk();
    void *p = next_;
    next_ += Size;
    return p;
#endif
  }
  static void give(void *p) {
#ifdef TV_POOLS_OFF
    ::operator delete(p);
#else
    auto *b = static_cast<tfree *>(p);
    b->next = free_;
    free_ = b;
#endif
  }

private:
  // Out of line, so that the common path of `take` saves no registers.
  [[gnu::noinline, gnu::cold]] static void newchunk() {
    constexpr size_t kPerChunk = 2048;
    next_ = static_cast<char *>(::operator new(kPerChunk * Size));
    end_ = next_ + kPerChunk * Size;
    chunks().push_back(next_);  // keeps the chunk reachable
  }
  struct tfree {
    tfree *next;
  };
  static std::vector<void *> &chunks() {
    static auto &c = *new std::vector<void *>;
    return c;
  }
  static inline tfree *free_ = nullptr;
  static inline char *next_ = nullptr;
  static inline char *end_ = nullptr;
};

// Gives class C its objects from a pool; objects of classes derived from C
// (of another size) come from the general allocator.
template <class C> struct tpooled {
  static void *operator new(size_t n) { return n == sizeof(C) ? tblockpool<sizeof(C)>::take() : ::operator new(n); }
  static void operator delete(void *p, size_t n) {
    if (n == sizeof(C))
      tblockpool<sizeof(C)>::give(p);
    else
      ::operator delete(p);
  }
};

}  // namespace tv

// Reference counting, the default member-wise copy and the list faults.
#include "runtime/object.h"

namespace tv {

void fault(const std::string &message) { throw tfault(message); }

void list_index_fault(int32_t i) {
  fault("Listenindex ausserhalb des gueltigen Bereichs (" + std::to_string(i) + ")");
}

void array_index_fault(int64_t position, int32_t low, int32_t count) {
  const int64_t written = position + low;
  if (count <= 0)
    fault("Index " + std::to_string(written) + " ausserhalb der Grenzen: das Feld ist leer");
  fault("Index " + std::to_string(written) + " ausserhalb der Grenzen " + std::to_string(low) + ".." +
        std::to_string(int64_t{low} + count - 1));
}

ref<tmyobject> tmyobject::clone() const { return ref<tmyobject>(new tmyobject(*this)); }

// Freeing one object can free the objects it holds, and so on down a long
// chain. Objects that reach zero while another is being destroyed are
// queued and destroyed by the outermost call, one after the other.
// The interpreter runs on one thread, so plain statics serve.
// The queue is never destroyed, so objects released while the process's
// statics are torn down still find it.
namespace {
bool draining = false;
std::vector<const tmyobject *> &pending = *new std::vector<const tmyobject *>;
}  // namespace

void tmyobject::release_slow(const tmyobject *o) noexcept {
  if (draining) {
    pending.push_back(o);
    return;
  }
  draining = true;
  delete o;
  while (!pending.empty()) {
    const tmyobject *next = pending.back();
    pending.pop_back();
    delete next;
  }
  draining = false;
}

}  // namespace tv

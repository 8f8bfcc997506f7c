// Reference counting, the default member-wise copy and the list faults.
#include "runtime/object.h"

namespace tv {

void fault(const std::string &message) { throw tfault(message); }

void list_index_fault(int32_t i) {
  fault("Listenindex ausserhalb des gueltigen Bereichs (" + std::to_string(i) + ")");
}

ref<tmyobject> tmyobject::clone() const { return ref<tmyobject>(new tmyobject(*this)); }

// Freeing one object can free the objects it holds, and so on down a long
// chain. Objects that reach zero while another is being destroyed are
// queued and destroyed by the outermost call, one after the other.
void tmyobject::release_slow(const tmyobject *o) noexcept {
  static thread_local bool draining = false;
  static thread_local std::vector<const tmyobject *> pending;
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

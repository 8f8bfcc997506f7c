// Object stream and class registry: the writer and reader primitives,
// writeobject/readobject, the persistence defaults of tmyobject, deepclone
// and the element persistence of every object list.
#include "runtime/objstream.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "runtime/objarray.h"
#include "runtime/objmisc.h"

namespace tv {

// tmemorystream

void tmemorystream::write(const void *p, size_t n) {
  if (n == 0) return;
  if (pos_ + n > data_.size()) data_.resize(pos_ + n);
  std::memcpy(data_.data() + pos_, p, n);
  pos_ += n;
}

size_t tmemorystream::read(void *p, size_t n) {
  n = std::min(n, data_.size() - pos_);
  if (n == 0) return 0;
  std::memcpy(p, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

// tmywriter

void tmywriter::writebuffer(const void *p, size_t n) {
  if (!enabled) return;
  const uint8_t *src = static_cast<const uint8_t *>(p);
  while (n > 0) {
    size_t chunk = std::min(n, buffersize - used_);
    std::memcpy(buf_ + used_, src, chunk);
    used_ += chunk;
    src += chunk;
    n -= chunk;
    if (used_ == buffersize) flush();
  }
}

void tmywriter::writestring(const std::string &s) {
  writeinteger(static_cast<int32_t>(s.size()));
  writebuffer(s.data(), s.size());
}

void tmywriter::writereals(const double *p, int32_t n) {
  if (n > 0) writebuffer(p, static_cast<size_t>(n) * sizeof(double));
}

void tmywriter::writeints(const int32_t *p, int32_t n) {
  if (n > 0) writebuffer(p, static_cast<size_t>(n) * sizeof(int32_t));
}

void tmywriter::writeobject(const tmyobject *x) {
  if (!enabled) return;
  // 1. nil
  if (!x) return writestring("nil");
  // 2. an object written before in this pass
  if (auto it = handles.find(x); it != handles.end()) {
    writestring("Handle");
    return writeinteger(it->second);
  }
  // 3. a new object: its handle, class name and own data
  handles.emplace(x, static_cast<int32_t>(handles.size()));
  writestring(x->classname());
  x->store(*this);
}

void tmywriter::flush() {
  if (used_ > 0 && stream_) stream_->write(buf_, used_);
  used_ = 0;
}

// tmyreader

void tmyreader::readbuffer(void *p, size_t n) {
  if (!enabled) return;
  uint8_t *dst = static_cast<uint8_t *>(p);
  while (n > 0) {
    if (pos_ == len_) {
      len_ = stream_->read(buf_, buffersize);
      pos_ = 0;
      if (len_ == 0) fault("Stream Lesefehler");
    }
    size_t chunk = std::min(n, len_ - pos_);
    std::memcpy(dst, buf_ + pos_, chunk);
    pos_ += chunk;
    dst += chunk;
    n -= chunk;
  }
}

std::string tmyreader::readstring() {
  int32_t n = readinteger();
  if (n < 0) fault("Stream Lesefehler");
  std::string s(static_cast<size_t>(n), '\0');
  readbuffer(s.data(), s.size());
  return s;
}

int32_t tmyreader::readinteger() {
  int32_t v = 0;
  readbuffer(&v, sizeof v);
  return v;
}

double tmyreader::readdouble() {
  double v = 0;
  readbuffer(&v, sizeof v);
  return v;
}

void tmyreader::readreals(double *p, int32_t n) {
  if (n > 0) readbuffer(p, static_cast<size_t>(n) * sizeof(double));
}

void tmyreader::readints(int32_t *p, int32_t n) {
  if (n > 0) readbuffer(p, static_cast<size_t>(n) * sizeof(int32_t));
}

ref<tmyobject> tmyreader::readobject() {
  if (!enabled) return nullptr;
  // 1. the tag: "nil", "Handle" or a class name
  std::string s = readstring();
  // 2. nil
  if (s == "nil") return nullptr;
  // 3. an object read before in this pass
  if (s == "Handle") return handles.get(readinteger());
  // 4. a new object: entered in handles before its load, so that references back
  //    to it inside its own data find it
  ref<tmyobject> x = create_object(s);
  if (!x) fault("Unbekannte Klasse " + s);
  handles.add(x);
  x->load(*this);
  return x;
}

// tmyobject persistence. The root class has no data members of its own;
// every derived class writes and reads its own members.

void tmyobject::store(tmywriter &) const {}
void tmyobject::load(tmyreader &) {}

ref<tmyobject> tmyobject::deepclone() const {
  tmemorystream stream;
  {
    tmywriter w(&stream);
    w.writeobject(this);
  }  // the writer flushes when it goes
  stream.seek(0);
  tmyreader r(&stream);
  return r.readobject();
}

void list_store(tmywriter &w, int32_t n, const tmyobject *(*item)(const void *, int32_t),
                const void *list) {
  w.writeinteger(n);
  for (int32_t i = 0; i < n; ++i) w.writeobject(item(list, i));
}

void list_load(tmyreader &r, void (*setcount)(void *, int32_t),
               void (*put)(void *, int32_t, ref<tmyobject>), void *list) {
  int32_t n = r.readinteger();
  if (n < 0) fault("Stream Lesefehler");
  setcount(list, n);
  for (int32_t i = 0; i < n; ++i) put(list, i, r.readobject());
}

// Class registry

template <class T> static ref<tmyobject> create() { return ref<tmyobject>(new T()); }

static std::map<std::string, tfactory> &registry() {
  static std::map<std::string, tfactory> table = {
      {"tmyobject", &create<tmyobject>},   {"tmylist", &create<tmylist>},
      {"tmystringlist", &create<tmystringlist>}, {"tset", &create<tset>},
      {"tnode", &create<tnode>},           {"tedge", &create<tedge>},
      {"ttnode", &create<ttnode>},         {"tarray", &create<tarray>},
      {"tintarray", &create<tintarray>},   {"tmyreal", &create<tmyreal>},
      {"tmystring", &create<tmystring>},   {"tmyinteger", &create<tmyinteger>},
  };
  return table;
}

void register_object_classes() { registry(); }

void register_class(const std::string &name, tfactory factory) { registry()[name] = factory; }

ref<tmyobject> create_object(const std::string &name) {
  auto &table = registry();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second();
}

}  // namespace tv

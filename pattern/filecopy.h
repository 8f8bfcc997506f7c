// filecopy(source folder, target folder, routine): renames the files of a
// folder, or copies them into another folder, under the names a script
// routine gives them; nothing is ever overwritten.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/values.h"

namespace tv {

ref<tval> bi_filecopy(tvallist *args);

enum class toutcome : uint8_t { done, clash, failed };

// Copies a file's contents, access mode and times to `to`; the copy
// appears under its name only when complete, and never over an existing
// entry (then `clash`). `failed` sets `err` to the system's error number;
// a failing write of the copy is a run-time fault.
toutcome copy_to_new(const std::string &from, const std::string &to, int &err);

}  // namespace tv

// filecopy(source folder, target folder, routine): renames the files of a
// folder, or copies them into another folder, under the names a script
// routine gives them; nothing is ever overwritten.
#pragma once

#include "runtime/values.h"

namespace tv {

ref<tval> bi_filecopy(tvallist *args);

}  // namespace tv

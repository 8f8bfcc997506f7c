// The file filters: a script routine applied to a text file line by line
// (filefilter), to the whole text at once (textfilter), or line by line as
// a keep-or-drop test (filetest).
#pragma once

#include "runtime/values.h"

namespace tv {

ref<tval> bi_filefilter(tvallist *args);
ref<tval> bi_textfilter(tvallist *args);
ref<tval> bi_filetest(tvallist *args);

}  // namespace tv

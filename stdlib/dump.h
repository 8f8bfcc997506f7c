// The memory dump: one line per cell of the value store.
#pragma once

#include <string_view>

namespace tv {

// Prints the value store under this label when the dump switch is set.
void memorydump(std::string_view label);

}  // namespace tv

// Line editing and a kept history for the `>` prompt when the console is a
// terminal (BSD libedit).
#pragma once

namespace tv {

// Installs the editor as the console's prompt reader and loads the history
// from the user's data folder. Call only when standard input and output
// are terminals.
void install_line_editor();

}  // namespace tv

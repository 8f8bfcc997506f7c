// What Go does besides the window: the data folder with its two files, and
// writing the script for a state (with the target folders it needs).
#pragma once

#include "frontend/script.h"

#include <QString>

namespace vorlix {

struct DataFiles {
  QString folder;   // with a trailing "/"
  QString script;   // folder + "code.pas"
  QString history;  // folder + "vorlixide.ini"
};

// Names the application "vorlix", which names its data folder; called once
// before anything asks for the data folder.
void name_application();

// The user's data folder for the program ($XDG_DATA_HOME/vorlix on Linux),
// created when missing; the program's own folder when the platform names none
// or it cannot be created.
QString default_data_folder();
DataFiles data_files(const QString& folder);

// Why the sources cannot be worked on (none, an empty name, one that does not
// exist or, outside the rename mode, a folder); empty when they can. The
// rename mode takes a file or a folder.
QString refuse_sources(Mode mode, const QStringList& sources);

// Whether write_script creates the target folders; a preview changes nothing.
enum class TargetFolders { Create, Leave };

// Derives the targets, creates their folders (when asked) and writes the
// script. Returns an error message (and writes nothing) when a pasted field
// holds a control character or a character the encoding cannot hold, a folder
// cannot be created, a derived target would overwrite its source, or the file
// cannot be written.
QString write_script(const GoState& state, const QStringList& sources,
                     const QString& script_path,
                     TargetFolders folders = TargetFolders::Create);

}  // namespace vorlix

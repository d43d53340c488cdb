#pragma once
#include <string>

namespace engine {

// Where the game keeps its files when --save-dir does not say: $XDG_DATA_HOME/haulway, else
// $HOME/.local/share/haulway. A relative or empty XDG_DATA_HOME is ignored, as the XDG rules ask;
// without a usable HOME the account's home directory from the password database is used, and
// failing that ./haulway-data.
std::string DefaultSaveDirectory();

}  // namespace engine

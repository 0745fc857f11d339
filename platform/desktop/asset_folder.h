#pragma once
// Where the desktop game finds its asset pack: the folder given with --assets, else the pack that
// came with the program, found from where the program itself lies (beside it in a build folder,
// or in the share folder of an installed copy), so that a copied or installed build still finds it.
// Called on the host's main thread before the game starts.

#include <string>
#include <vector>

namespace desktop {

/// The folders, in order, where the program at `program` (a full path) looks for its pack.
std::vector<std::string> packFoldersFor(const std::string& program);

/// The asset folder to use: `given` when not empty (as it is, unchecked), else the first of
/// packFoldersFor(the running program) that exists. Empty when there is none, with the folders
/// looked in listed in `error`, or when the program's own path cannot be read.
std::string chooseAssetFolder(const std::string& given, std::string& error);

}  // namespace desktop

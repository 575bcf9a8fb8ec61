#pragma once
// Where the game keeps its files: the data, configuration and state folders of the XDG base
// directories, each with the app's own sub-folder.
//
//   DataDir()   $XDG_DATA_HOME/houseflip    default ~/.local/share/houseflip
//   ConfigDir() $XDG_CONFIG_HOME/houseflip  default ~/.config/houseflip
//   StateDir()  $XDG_STATE_HOME/houseflip   default ~/.local/state/houseflip
//
// A variable that is unset, empty or not an absolute path is ignored and the default is used.
// The home folder is $HOME when it is an absolute path, else the user's entry in the password
// database. SetOverride(dir) (the --data-dir flag) puts all three folders at dir itself.
//
// Paths are absolute, without a trailing slash. Reading them creates nothing: call EnsureDir
// before writing. Main thread only (the override is plain process state).
//
// The game's own files (templates, scenes, data, the sound bank and clips, the localisation
// tables) are read from the asset roots, searched in order, file by file:
//
//   AssetsOverride()   the --assets folder, when given
//   $HOUSEFLIP_ASSETS  when set and not empty
//   BuiltInAssetsDir() an installed game's <prefix>/share/houseflip, found from the program's own
//                      location (/proc/self/exe), so it runs from any working folder; a game run
//                      from its build folder uses the source tree's assets/ instead
//
// A file missing from an earlier root comes from a later one.

#include <string>
#include <vector>

namespace engine {

class Paths {
public:
    static constexpr const char* APP_ID = "houseflip";

    static std::string DataDir();
    static std::string ConfigDir();
    static std::string StateDir();

    /// All three folders become dir (made absolute against the current folder now, so a later
    /// change of folder does not move them). An empty dir removes the override.
    static void SetOverride(const std::string& dir);
    /// The override in effect, empty when none.
    static const std::string& Override();

    /// Creates path and its missing parents (mkdir -p). True when path is a folder afterwards;
    /// otherwise false, with a message naming the folder and the reason in *error (if given).
    static bool EnsureDir(const std::string& path, std::string* error = nullptr);

    /// The --assets folder (made absolute now). An empty dir removes it.
    static void SetAssetsOverride(const std::string& dir);
    static const std::string& AssetsOverride();
    /// The folder holding the running program, empty when /proc/self/exe cannot be read.
    static std::string ExecutableDir();
    /// An installed game's asset folder: the data folder of its install prefix, reached from the
    /// program's folder (bin/ -> ../share/houseflip) when it holds scenes/. Empty when the
    /// program does not run from an install (a build folder).
    static std::string InstalledAssetsDir();
    /// The assets that came with this program: InstalledAssetsDir(), else the source tree's.
    static std::string BuiltInAssetsDir();
    /// The asset roots in search order (see the top of this file); never empty.
    static std::vector<std::string> AssetRoots();
};

}  // namespace engine

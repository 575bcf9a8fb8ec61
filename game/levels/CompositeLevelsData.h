#pragma once
// The composite level catalog: the text resource "CompositeLevels" (assets/text/CompositeLevels.txt),
// one entry per line, the line number (from 0) being the entry's index.
//
// Each line is one compact JSON object with a single member, a non-empty list of piece numbers
// (each >= 0): {"levelsNums":[0,17,5]}. UTF-8, a byte-order mark is skipped; lines end with LF
// or CR LF; a line break after the last line is optional and adds no entry; no empty lines.

#include "game/levels/CompositeLevel.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TemplateLibrary;
}

namespace game {

class CompositeLevelsData {
public:
    static constexpr const char* dataName = "CompositeLevels";
    static constexpr const char* dataExtension = ".txt";
    /// Where Save writes, relative to the working directory (the repository root for the tools).
    /// The resource's file under an asset folder, as named in messages.
    static constexpr const char* DEFAULT_FILE = "text/CompositeLevels.txt";
    static constexpr const char* SAVE_PATH = "assets/text/CompositeLevels.txt";

    struct LoadResult {
        /// The good entries in the file's order; a bad line is left out (so the entries after it
        /// move up by one).
        std::vector<CompositeLevel> levels;
        /// One per bad line: the resource, the line number (from 0) and what is wrong.
        std::vector<std::string> errors;
        bool Ok() const { return errors.empty(); }
    };

    /// Reads the resource through the live World's templates (the default asset folders when
    /// there is no World). A missing resource gives an empty catalog and no error; each bad line
    /// is an error and a log line, and is skipped.
    static LoadResult Load();
    static LoadResult LoadFrom(const engine::TemplateLibrary& library);
    /// Parses catalog text; nameForMessages names it in the error.
    static LoadResult Parse(std::string_view text, std::string_view nameForMessages = dataName);

    /// The catalog text: each entry's compact JSON and a line feed.
    static std::string Serialize(const std::vector<CompositeLevel>& levels);

    struct SaveResult {
        bool ok = true;
        /// Names the file and the reason when !ok.
        std::string error;
        explicit operator bool() const { return ok; }
    };
    /// For the authoring tools, never the game: writes the catalog to SAVE_PATH, replacing it.
    static SaveResult Save(const std::vector<CompositeLevel>& levels);
    static SaveResult SaveTo(const std::vector<CompositeLevel>& levels, const std::string& path);
};

}  // namespace game

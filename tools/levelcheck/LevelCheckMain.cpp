// hf-levelcheck proves levels winnable in the real game, played headless and deterministically by
// the game's own bot, and finds tap routes for the bot to replay.
//
//   hf-levelcheck [options] --room PATH            a prepared room (template path or room file)
//   hf-levelcheck [options] --catalog-entry N      catalog entry N, in every room type (or --type)
//   hf-levelcheck [options] --pieces a,b,c         catalog numbers laid out as an entry would be
//   hf-levelcheck [options] --all                  every prepared room and every catalog entry in
//                                                  every room type, with the stored routes
//   hf-levelcheck [options] --changed a,b,c        the prepared rooms among these room templates
//                                                  and the catalog entries (in every room type) that
//                                                  use one of them as a piece; their proven routes
//                                                  are dropped first (they were found for the old
//                                                  rooms), so the planned routes are tried first
//   hf-levelcheck [options] --session              plays from progress level 0 in one game scene,
//                                                  as --autoplay does, until every prepared room and
//                                                  every entry has been played in every room type
//   hf-levelcheck [options] --write-catalog N      draws and proves N catalog entries, checks them
//                                                  in a session, writes the catalog and their routes
// Options:
//   --type NAME        the room type for --catalog-entry and --pieces (default: all seven)
//   --planned-routes FILE  the rooms' planned routes, written by hf-rooms (default:
//                      tools/rooms/planned-routes.json of the source tree)
//   --proven-routes FILE   the routes this checker proved and stores (default:
//                      tools/levelcheck/proven-routes.json); they win over the planned ones
//   --assets DIR       an asset folder searched before the game's own (repeatable)
//   --catalog FILE     where --write-catalog writes (default: assets/text/CompositeLevels.txt)
//   --write-routes     store the routes found (for --room, --catalog-entry, --all and --changed)
//   --no-search        only replay the stored routes
//   --budget N         trials per level before giving up (default 400)
//   --phases N         phases of the physics steps each level must be won in (default 8; a
//                      session meets the steps at any phase, so fewer prove less)
//   --session-rounds N sessions --write-catalog plays to find entries lost in one (default 3)
//   --coins PERCENT    the chance of each coin showing (default: the saved state's own)
//   --seed N           the game's random seed (default 1)
// Each level gives one JSON line on standard output; the last line is a summary. --all and
// --changed also print their progress to standard error ("proving 4/12: rooms/Bethroom_3.json").
// Exit code 0 when every level was won, 1 when one was not, 2 for bad arguments.

#include "engine/core/Log.h"
#include "game/data/GamePresets.h"
#include "game/levels/CompositeLevelsData.h"
#include "game/levels/LevelsControl.h"
#include "tools/levelcheck/CatalogAuthor.h"
#include "tools/levelcheck/LevelProver.h"
#include "tools/levelcheck/LevelRunner.h"
#include "tools/levelcheck/RoutesFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using levelcheck::LevelSpec;

struct Args {
    std::string room;
    std::optional<int> catalogEntry;
    std::optional<std::vector<int32_t>> pieces;
    bool all = false;
    std::optional<std::vector<std::string>> changed;
    bool session = false;
    std::optional<int> writeCatalog;
    std::optional<game::RoomType> type;
    std::string plannedRoutes = HF_PLANNED_ROUTES_FILE;
    std::string provenRoutes = HF_PROVEN_ROUTES_FILE;
    std::string catalogFile = std::string(HF_SOURCE_ASSETS_DIR) + "/text/CompositeLevels.txt";
    std::vector<std::string> assets;
    bool writeRoutes = false;
    bool search = true;
    int budget = 400;
    int phases = levelcheck::LevelProver::DEFAULT_PHASES;
    int coins = -1;
    int sessionRounds = 3;
    uint64_t seed = 1;
};

void Usage() {
    std::cerr << "usage: hf-levelcheck (--room PATH | --catalog-entry N | --pieces a,b,c | --all | --changed "
                 "a,b,c |\n"
                 "                     --session | --write-catalog N)\n"
                 "       [--type NAME] [--planned-routes FILE] [--proven-routes FILE] [--assets DIR]\n"
                 "       [--catalog FILE] [--write-routes]\n"
                 "       [--no-search] [--budget N] [--phases N] [--session-rounds N] [--coins PERCENT]\n"
                 "       [--seed N]\n";
}

std::optional<int> ParseInt(const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < 0 || v > 1000000) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<Args> ParseArgs(int argc, char** argv) {
    Args a;
    int modes = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << flag << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        auto number = [&]() -> std::optional<int> {
            auto v = value();
            if (!v) return std::nullopt;
            auto n = ParseInt(*v);
            if (!n) std::cerr << flag << ": '" << *v << "' is not a number\n";
            return n;
        };
        if (flag == "--room") {
            auto v = value();
            if (!v) return std::nullopt;
            a.room = *v;
            ++modes;
        } else if (flag == "--catalog-entry") {
            if (!(a.catalogEntry = number())) return std::nullopt;
            ++modes;
        } else if (flag == "--pieces") {
            auto v = value();
            if (!v) return std::nullopt;
            std::vector<int32_t> nums;
            std::stringstream list(*v);
            for (std::string item; std::getline(list, item, ',');) {
                auto n = ParseInt(item);
                if (!n) {
                    std::cerr << "--pieces: '" << item << "' is not a piece number\n";
                    return std::nullopt;
                }
                nums.push_back(*n);
            }
            if (nums.empty()) {
                std::cerr << "--pieces needs at least one number\n";
                return std::nullopt;
            }
            a.pieces = nums;
            ++modes;
        } else if (flag == "--all") {
            a.all = true;
            ++modes;
        } else if (flag == "--changed") {
            auto v = value();
            if (!v) return std::nullopt;
            std::vector<std::string> rooms;
            std::stringstream list(*v);
            for (std::string item; std::getline(list, item, ',');)
                if (!item.empty()) rooms.push_back(item);
            a.changed = rooms;
            ++modes;
        } else if (flag == "--session") {
            a.session = true;
            ++modes;
        } else if (flag == "--session-rounds") {
            auto n = number();
            if (!n) return std::nullopt;
            a.sessionRounds = *n;
        } else if (flag == "--write-catalog") {
            if (!(a.writeCatalog = number())) return std::nullopt;
            ++modes;
        } else if (flag == "--type") {
            auto v = value();
            if (!v) return std::nullopt;
            a.type = game::ROOM_TYPES.Parse(*v);
            if (!a.type || *a.type == game::RoomType::Undefined) {
                std::cerr << "--type: no room type '" << *v << "' (one of " << game::ROOM_TYPES.NameList()
                          << ")\n";
                return std::nullopt;
            }
        } else if (flag == "--planned-routes") {
            auto v = value();
            if (!v) return std::nullopt;
            a.plannedRoutes = *v;
        } else if (flag == "--proven-routes") {
            auto v = value();
            if (!v) return std::nullopt;
            a.provenRoutes = *v;
        } else if (flag == "--catalog") {
            auto v = value();
            if (!v) return std::nullopt;
            a.catalogFile = *v;
        } else if (flag == "--assets") {
            auto v = value();
            if (!v) return std::nullopt;
            a.assets.push_back(*v);
        } else if (flag == "--write-routes") {
            a.writeRoutes = true;
        } else if (flag == "--no-search") {
            a.search = false;
        } else if (flag == "--budget") {
            auto n = number();
            if (!n || *n == 0) return std::nullopt;
            a.budget = *n;
        } else if (flag == "--phases") {
            auto n = number();
            if (!n || *n == 0 || *n > 100) return std::nullopt;
            a.phases = *n;
        } else if (flag == "--coins") {
            auto n = number();
            if (!n || *n > 100) return std::nullopt;
            a.coins = *n;
        } else if (flag == "--seed") {
            auto n = number();
            if (!n) return std::nullopt;
            a.seed = static_cast<uint64_t>(*n);
        } else {
            std::cerr << "unknown argument '" << flag << "'\n";
            return std::nullopt;
        }
    }
    if (modes != 1) {
        std::cerr << "give exactly one of --room, --catalog-entry, --pieces, --all, --changed, --session, "
                     "--write-catalog\n";
        return std::nullopt;
    }
    return a;
}

std::vector<game::RoomType> TypesFor(const Args& a) {
    if (a.type) return {*a.type};
    return {game::GamePresets::ROOM_SEQUENCE.begin(), game::GamePresets::ROOM_SEQUENCE.end()};
}

void Print(const levelcheck::Proof& proof) {
    std::printf("%s\n", proof.ReportLine().c_str());
    std::fflush(stdout);
}

// The prepared rooms among `rooms` (template paths), and the catalog entries that, in one of the
// room types, the builder lays out with one of them as a piece. A changed template that is neither
// (the entry or finish room, a finish box) is in every level: then every level is named.
std::vector<LevelSpec> ChangedLevels(const std::vector<std::string>& rooms,
                                     const levelcheck::GameContent& content,
                                     const std::vector<game::RoomType>& types) {
    std::set<std::string> changed(rooms.begin(), rooms.end());
    for (const std::string& room : rooms) {
        auto in = [&](const std::vector<std::string>& list) {
            return std::find(list.begin(), list.end(), room) != list.end();
        };
        if (in(content.preparedRooms) || in(content.pieces)) continue;
        changed.insert(content.preparedRooms.begin(), content.preparedRooms.end());
        changed.insert(content.pieces.begin(), content.pieces.end());
    }
    std::vector<LevelSpec> levels;
    for (const std::string& room : content.preparedRooms)
        if (changed.count(room)) levels.push_back(LevelSpec::Prepared(room));
    const int all = static_cast<int>(content.pieces.size());
    for (size_t i = 0; i < content.catalog.size(); ++i)
        for (game::RoomType type : types) {
            std::vector<const std::string*> ofType;
            for (size_t p = 0; p < content.pieces.size(); ++p)
                if (content.pieceTypes[p] == type) ofType.push_back(&content.pieces[p]);
            bool uses = false;
            for (int32_t k : content.catalog[i].levelsNums) {
                const int p = game::LevelsControl::PieceIndex(k, static_cast<int>(ofType.size()), all);
                uses = uses || (p >= 0 && changed.count(*ofType[static_cast<size_t>(p)]) > 0);
            }
            if (uses)
                levels.push_back(
                    LevelSpec::CatalogEntry(static_cast<int>(i), content.catalog[i].levelsNums, type));
        }
    return levels;
}

// The key a found route is stored under, as the bot looks it up.
std::string RouteKey(const LevelSpec& level) {
    return level.IsComposite() ? level.Name() : level.room;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = ParseArgs(argc, argv);
    if (!parsed) {
        Usage();
        return 2;
    }
    const Args& args = *parsed;
    engine::Log::SetConsoleOutput(false);
    const auto started = std::chrono::steady_clock::now();

    levelcheck::RoutesFile routesFile;
    std::string error;
    bool changedRoutes = false;
    if (!routesFile.Load(args.plannedRoutes, args.provenRoutes, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    levelcheck::LevelRunner::Options runnerOptions;
    runnerOptions.assetRoots = args.assets;
    runnerOptions.seed = args.seed;
    runnerOptions.coinPercent = args.coins;
    levelcheck::LevelRunner runner(runnerOptions);
    const levelcheck::GameContent& content = runner.Content();
    if (!runner.Error().empty()) {
        std::cerr << runner.Error() << "\n";
        return 1;
    }
    levelcheck::SearchOptions searchOptions;
    searchOptions.maxTrials = args.budget;
    // Rooms with moving props may need the bottle to wait for a ride or a slider.
    searchOptions.waits.assign(std::begin(levelcheck::SearchOptions::MOVER_WAITS),
                               std::end(levelcheck::SearchOptions::MOVER_WAITS));
    levelcheck::LevelProver prover(runner, searchOptions, args.phases);
    // The levels that --changed names, and their proven routes dropped: those were found for the
    // rooms as they were.
    std::vector<LevelSpec> changedLevels;
    if (args.changed) {
        changedLevels = ChangedLevels(*args.changed, content, TypesFor(args));
        std::set<std::string> keys;
        for (const LevelSpec& level : changedLevels) keys.insert(RouteKey(level));
        for (const std::string& room : *args.changed) keys.insert(room);
        routesFile.RemoveIf([&](const std::string& key) { return keys.count(key) > 0; });
        changedRoutes = args.writeRoutes;
    }
    const game::AutoPlayer::Routes stored = routesFile.Routes();

    int levels = 0, won = 0, searched = 0;
    auto prove = [&](const LevelSpec& level) {
        levelcheck::Proof proof = prover.Prove(level, stored, args.search);
        Print(proof);
        ++levels;
        won += proof.won ? 1 : 0;
        searched += proof.won && !proof.byStoredRoute ? 1 : 0;
        if (args.writeRoutes && proof.won && !proof.byStoredRoute) {
            routesFile.Set(RouteKey(level), proof.route);
            changedRoutes = true;
        }
    };

    if (args.writeCatalog) {
        levelcheck::CatalogAuthor author(runner, prover);
        levelcheck::CatalogAuthor::Options options;
        options.entries = *args.writeCatalog;
        options.seed = static_cast<uint32_t>(args.seed);
        options.maxCandidates = std::max(100, *args.writeCatalog * 20);
        options.sessionRounds = args.sessionRounds;
        auto isCatalogKey = [](const std::string& key) { return key.rfind("catalog:", 0) == 0; };
        levelcheck::RoutesFile pieceRoutes = routesFile;
        pieceRoutes.RemoveIf(isCatalogKey);
        auto result = author.Write(options, pieceRoutes.Routes(), [&](const levelcheck::Proof& p) {
            Print(p);
            ++levels;
            won += p.won ? 1 : 0;
        });
        const bool enough =
            static_cast<int>(result.entries.size()) >= *args.writeCatalog && result.sessionLosses.empty();
        if (result.entries.size() >= 5) {
            auto saved = game::CompositeLevelsData::SaveTo(result.entries, args.catalogFile);
            if (!saved) {
                std::cerr << saved.error << "\n";
                return 1;
            }
            routesFile.RemoveIf(isCatalogKey);
            for (auto& [key, route] : result.routes) routesFile.Set(key, route);
            if (!routesFile.Save(error)) {
                std::cerr << error << "\n";
                return 1;
            }
        }
        // How each entry plays in every room type (taps as won, difficulty as estimated from its
        // pieces), in the room sequence's order.
        for (size_t i = 0; i < result.entries.size(); ++i) {
            nlohmann::ordered_json line;
            line["entry"] = i;
            line["levelsNums"] = result.entries[i].levelsNums;
            line["taps"] = result.figures[i].taps;
            nlohmann::ordered_json scores = nlohmann::ordered_json::array();
            for (double s : result.figures[i].score) scores.push_back(std::round(s * 1000) / 1000);
            line["score"] = scores;
            std::printf("%s\n", line.dump().c_str());
        }
        nlohmann::ordered_json summary;
        summary["entries"] = result.entries.size();
        summary["candidates"] = result.candidates;
        summary["unwinnable"] = result.unwinnable;
        summary["entryRoutes"] = result.routes.size();
        summary["sessions"] = result.sessions;
        summary["sessionLosses"] = result.sessionLosses;
        summary["trials"] = runner.Runs();
        summary["seconds"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%s\n", summary.dump().c_str());
        return enough ? 0 : 1;
    }

    if (args.session) {
        const int last = runner.CoveringProgressLevel(static_cast<int>(content.catalog.size()));
        int lost = 0, played = 0;
        for (const levelcheck::RunResult& r : runner.PlaySession(0, last, stored)) {
            ++played;
            if (r.won) continue;
            ++lost;
            nlohmann::ordered_json j;
            j["level"] = runner.LevelAt(r.progressLevel, content.catalog).Name();
            j["progressLevel"] = r.progressLevel;
            j["won"] = false;
            j["rooms"] = r.rooms;
            j["seconds"] = r.seconds;
            std::printf("%s\n", j.dump().c_str());
        }
        nlohmann::ordered_json summary;
        summary["session"] = played;
        summary["lastProgressLevel"] = last;
        summary["lost"] = lost;
        summary["seconds"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%s\n", summary.dump().c_str());
        return lost == 0 && played > last ? 0 : 1;
    }
    if (!args.room.empty()) {
        std::string path = args.room;
        if (std::filesystem::is_regular_file(path) && std::filesystem::path(path).is_absolute()) {
            path = runner.AddRoomFile(path);
            if (path.empty()) {
                std::cerr << runner.Error() << "\n";
                return 1;
            }
        }
        prove(LevelSpec::Prepared(path));
    } else if (args.catalogEntry) {
        if (*args.catalogEntry >= static_cast<int>(content.catalog.size())) {
            std::cerr << "the catalog has " << content.catalog.size() << " entries\n";
            return 2;
        }
        for (game::RoomType type : TypesFor(args))
            prove(LevelSpec::CatalogEntry(*args.catalogEntry,
                                          content.catalog[size_t(*args.catalogEntry)].levelsNums, type));
    } else if (args.pieces) {
        for (game::RoomType type : TypesFor(args)) prove(LevelSpec::Candidate(*args.pieces, type));
    } else if (args.all || args.changed) {
        std::vector<LevelSpec> all = changedLevels;
        if (args.all) {
            for (const std::string& room : content.preparedRooms) all.push_back(LevelSpec::Prepared(room));
            for (size_t i = 0; i < content.catalog.size(); ++i)
                for (game::RoomType type : TypesFor(args))
                    all.push_back(
                        LevelSpec::CatalogEntry(static_cast<int>(i), content.catalog[i].levelsNums, type));
        }
        for (size_t i = 0; i < all.size(); ++i) {
            std::cerr << "proving " << i + 1 << "/" << all.size() << ": " << all[i].Name() << std::endl;
            prove(all[i]);
        }
    }
    if (changedRoutes && !routesFile.Save(error)) {
        std::cerr << error << "\n";
        return 1;
    }
    nlohmann::ordered_json summary;
    summary["levels"] = levels;
    summary["won"] = won;
    summary["lost"] = levels - won;
    summary["searched"] = searched;
    summary["phases"] = args.phases;
    summary["trials"] = runner.Runs();
    summary["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s\n", summary.dump().c_str());
    return levels > 0 && won == levels ? 0 : 1;
}

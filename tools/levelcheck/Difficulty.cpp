/*
 * Turns a level's winning play into a number for how hard it is, and lists of such numbers into
 * JSON and an SVG plot. One play with the stored routes gives the base route; each second tap in
 * it is then shifted while the rest stay put, every shift costing another play through the runner.
 * The resulting windows feed the score, and the two writers only format finished records, so they
 * play nothing.
 */
#include "tools/levelcheck/Difficulty.h"

#include "tools/levelcheck/LevelRunner.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace levelcheck {

// The floor of 1e-3 keeps a zero width from dividing by zero, and the cap stops one very tight tap
// from swamping the sum. Five kicks with windows of 0.1 s and 0.02 s give 0.4 + 1 + 4 = 5.4.
double DifficultyScore(int kicks, const std::vector<TapWindow>& windows) {
    double score = 0.08 * kicks;
    for (const TapWindow& w : windows) score += std::min(4.0, 0.1 / std::max(1e-3, double(w.Width())));
    return score;
}

LevelDifficulty MeasureDifficulty(LevelRunner& runner, const LevelSpec& level, int progressLevel,
                                  const game::AutoPlayer::Routes& stored, const DifficultyOptions& options) {
    LevelDifficulty d;
    d.progressLevel = progressLevel;
    d.name = level.Name();
    // For a prepared room the caller in DifficultyMain replaces this with the type looked up from
    // the room; the plot's colours and joined lines depend on it.
    d.type = level.type;
    const RunResult base = runner.Play(level, std::nullopt, stored);
    d.won = base.won;
    d.seconds = base.seconds;
    d.kicks = base.flights;
    d.taps = static_cast<int>(base.taps.size());
    // Without a winning route there is nothing to shift, so the score holds only the kicks' share.
    // Such a low score does not mean an easy level; read it together with won.
    if (!base.won || !base.route) {
        d.score = DifficultyScore(d.kicks, d.windows);
        return d;
    }
    const std::vector<float> route = *base.route;
    // Works on a copy, so each trial differs from the winning route in one tap only and the
    // windows do not affect one another.
    auto winsWith = [&](size_t kick, float tap) {
        std::vector<float> changed = route;
        changed[kick] = tap;
        return runner.Play(level, changed).won;
    };
    // The smallest delay a second tap can have: a tap right after the kick is a double tap.
    constexpr float SOONEST = 0.05f;
    for (size_t k = 0; k < route.size(); ++k) {
        // An entry of zero or less means the kick has no second tap; k still counts it, so
        // TapWindow::kick stays an index into the whole route.
        if (route[k] <= 0.0f) continue;
        d.secondTaps += 1;
        TapWindow w{int(k), route[k], route[k], route[k]};
        // The cheap limits come first, so a play is spent only on a time worth trying. The walk
        // stops at the first loss, so a winning stretch beyond a losing time is not counted. The
        // step must be above 0, or the ends would never move.
        while (w.earliest - options.step >= SOONEST && w.planned - w.earliest < options.reach &&
               winsWith(k, w.earliest - options.step))
            w.earliest -= options.step;
        while (w.latest - w.planned < options.reach && winsWith(k, w.latest + options.step))
            w.latest += options.step;
        // The sampled window stands for the times half a step on either side of its ends.
        w.earliest -= options.step / 2;
        w.latest += options.step / 2;
        // With the default step of 0.02, a tap that wins only at its planned time is 0.02 wide and
        // scores the full 4; one winning step on each side makes it 0.06 wide, about 1.67.
        d.windows.push_back(w);
    }
    d.score = DifficultyScore(d.kicks, d.windows);
    return d;
}

std::string DifficultyJson(const std::vector<LevelDifficulty>& levels) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const LevelDifficulty& d : levels) {
        nlohmann::ordered_json windows = nlohmann::ordered_json::array();
        for (const TapWindow& w : d.windows)
            windows.push_back({{"kick", w.kick},
                               {"planned", std::round(w.planned * 1000) / 1000},
                               {"width", std::round(w.Width() * 1000) / 1000}});
        out.push_back({{"progressLevel", d.progressLevel},
                       {"level", d.name},
                       {"roomType", std::string(game::ROOM_TYPES.Name(d.type))},
                       {"won", d.won},
                       {"kicks", d.kicks},
                       {"taps", d.taps},
                       {"secondTaps", d.secondTaps},
                       {"seconds", std::round(d.seconds * 100) / 100},
                       {"windows", windows},
                       {"score", std::round(d.score * 1000) / 1000}});
    }
    // Joined by hand to put each level on a line of its own, which keeps diffs of the file
    // readable.
    std::string text;
    for (size_t i = 0; i < out.size(); ++i) text += (i ? ",\n " : "[\n ") + out[i].dump();
    return text + (out.empty() ? "[]\n" : "\n]\n");
}

namespace {

const char* TypeColour(game::RoomType type) {
    switch (type) {
        case game::RoomType::Bethroom:
            return "#3a86ff";
        case game::RoomType::Kitchen:
            return "#fb8500";
        case game::RoomType::Garage:
            return "#6c757d";
        case game::RoomType::KidsRoom:
            return "#ff006e";
        case game::RoomType::Gym:
            return "#2a9d8f";
        case game::RoomType::LivingRoom:
            return "#8338ec";
        case game::RoomType::Simpsons:
            return "#e9c46a";
        default:
            return "#000000";
    }
}

}  // namespace

std::string DifficultySvg(const std::vector<LevelDifficulty>& levels) {
    constexpr double W = 1200, H = 520, LEFT = 60, RIGHT = 20, TOP = 40, BOTTOM = 70;
    // Starting at 1 keeps x() from dividing by zero when the list is empty or holds only progress
    // level 0.
    int lastLevel = 1;
    double top = 1.0;
    for (const LevelDifficulty& d : levels) {
        lastLevel = std::max(lastLevel, d.progressLevel);
        top = std::max(top, d.score);
    }
    // Rounded up so that the top grid line falls on a whole score and no dot lies above it.
    top = std::ceil(top);
    auto x = [&](int p) { return LEFT + (W - LEFT - RIGHT) * p / double(lastLevel); };
    // SVG's y grows downwards, so the score is subtracted: 0 lands at 450 and top at 40.
    auto y = [&](double s) { return H - BOTTOM - (H - TOP - BOTTOM) * s / top; };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" viewBox=\"0 0 {} {}\" "
        "font-family=\"sans-serif\" font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" "
        "fill=\"#ffffff\"/>\n"
        "<text x=\"{}\" y=\"24\" font-size=\"16\" font-weight=\"bold\">How hard each level is, by progress "
        "level</text>\n",
        W, H, W, H, LEFT);
    for (int s = 0; s <= int(top); ++s)
        svg += fmt::format(
            "<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#e0e0e0\"/>"
            "<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n",
            LEFT, y(s), W - RIGHT, y(s), LEFT - 8, y(s) + 4, s);
    for (int p = 0; p <= lastLevel; p += 35)
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n", x(p),
                           H - BOTTOM + 20, p);
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">progress level</text>\n",
                       (W + LEFT) / 2, H - BOTTOM + 40);
    // The levels of one room type in a row share a line.
    for (size_t i = 0; i < levels.size();) {
        size_t j = i;
        std::string points;
        // A gap in progress levels also ends the line: levels 3, 4 and 6 of one type give a line
        // through 3 and 4, and 6 on its own. The test holds at j == i, so every pass moves on.
        while (j < levels.size() && levels[j].type == levels[i].type &&
               levels[j].progressLevel - levels[i].progressLevel == int(j - i)) {
            points += fmt::format("{:.1f},{:.1f} ", x(levels[j].progressLevel), y(levels[j].score));
            ++j;
        }
        svg += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"1.5\"/>\n",
                           points, TypeColour(levels[i].type));
        i = j;
    }
    // Drawn after the lines so the dots lie on top; a level that was not won is a white dot ringed
    // in red.
    for (const LevelDifficulty& d : levels)
        svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"{}\"{}/>\n",
                           x(d.progressLevel), y(d.score), d.won ? TypeColour(d.type) : "#ffffff",
                           d.won ? "" : " stroke=\"#d00000\" stroke-width=\"2\"");
    // The legend.
    double lx = LEFT;
    for (game::RoomType type :
         {game::RoomType::Bethroom, game::RoomType::Kitchen, game::RoomType::Garage, game::RoomType::KidsRoom,
          game::RoomType::Gym, game::RoomType::LivingRoom, game::RoomType::Simpsons}) {
        svg += fmt::format(
            "<circle cx=\"{:.1f}\" cy=\"{}\" r=\"5\" fill=\"{}\"/><text x=\"{:.1f}\" y=\"{}\">{}</text>\n",
            lx, H - 14, TypeColour(type), lx + 9, H - 10, game::ROOM_TYPES.Name(type));
        lx += 130;
    }
    return svg + "</svg>\n";
}

}  // namespace levelcheck

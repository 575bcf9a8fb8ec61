/*
 * Runs the dry signal through eight parallel combs, sums them, and spreads the sum through four
 * all-passes in series before adding it to the dry sample. The delay lines are built inside Apply,
 * so calls share no state and one Reverb can process many clips. Past the end of the dry signal
 * the input is zero and the lines ring on for the tail.
 */
#include "tools/sfx/Reverb.h"

#include <vector>

namespace sfx {
namespace {

constexpr int COMB_LENGTHS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_LENGTHS[] = {556, 441, 341, 225};

struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0;

    float Process(float x, float feedback, float damp) {
        // The slot is read before it is overwritten, so the delay is exactly line.size() samples:
        // 1116 gives about 25 ms.
        float out = line[at];
        store = out * (1 - damp) + store * damp;
        line[at] = x + store * feedback;
        at = (at + 1) % line.size();
        return out;
    }
};

struct Allpass {
    std::vector<float> line;
    size_t at = 0;

    float Process(float x) {
        float delayed = line[at];
        line[at] = x + delayed * 0.5f;
        at = (at + 1) % line.size();
        return delayed - x;
    }
};

}  // namespace

Signal Reverb::Apply(const Signal& dry, float tailSeconds) const {
    std::vector<Comb> combs;
    for (int length : COMB_LENGTHS) combs.push_back({std::vector<float>(length, 0.0f)});
    std::vector<Allpass> allpasses;
    for (int length : ALLPASS_LENGTHS) allpasses.push_back({std::vector<float>(length, 0.0f)});

    // With size below 1 the feedback stays under 0.98, so the combs die away; 0.5 gives 0.84.
    const float feedback = 0.7f + 0.28f * size;
    const float damp = 0.2f + 0.6f * damping;
    Signal out(dry.size() + Frames(tailSeconds), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        float x = i < dry.size() ? dry[i] : 0.0f;
        float room = 0;
        for (Comb& c : combs) room += c.Process(x * 0.015f, feedback, damp);
        for (Allpass& a : allpasses) room = a.Process(room);
        out[i] = x + room * wet;
    }
    return out;
}

}  // namespace sfx

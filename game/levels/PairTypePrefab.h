/*
 * Lets a template hold the pair as a JSON object. Parse checks the JSON and fills a Stored, which
 * keeps the template as a plain string; Apply then copies the key and hands that string, with the
 * resolve context, to the TemplateRef codec; ToJson writes the same two keys from a live pair.
 */
#pragma once
// One entry of the level builder's finish-box table: a room type and its finish-box template.
// In a template: {"Key": "Kitchen", "Value": "props/finish/KitchenBox.json"}.

#include "engine/core/FieldCodec.h"
#include "game/data/RoomType.h"

#include <string>

namespace game {

struct PairTypePrefab {
    RoomType Key = RoomType::Bethroom;
    engine::TemplateRef Value;
};

}  // namespace game

namespace engine {

template <>
struct FieldCodec<game::PairTypePrefab> {
    struct Stored {
        game::RoomType key = game::RoomType::Bethroom;
        std::string value;
    };
    static const char* Kind() { return "PairTypePrefab"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        // Key is required, and keys other than Key and Value are ignored without an error.
        if (!j.is_object() || !j.contains("Key")) {
            error = "expected {\"Key\": room type, \"Value\": template}";
            return false;
        }
        if (!FieldCodec<game::RoomType>::Parse(j["Key"], out.key, error)) return false;
        // Value may be left out: the entry still parses, with an empty string stored for its
        // template.
        if (j.contains("Value")) return FieldCodec<TemplateRef>::Parse(j["Value"], out.value, error);
        return true;
    }
    static void Apply(const Stored& s, game::PairTypePrefab& f, const ResolveContext& ctx) {
        f.Key = s.key;
        FieldCodec<TemplateRef>::Apply(s.value, f.Value, ctx);
    }
    static nlohmann::json ToJson(const game::PairTypePrefab& p) {
        return {{"Key", FieldCodec<game::RoomType>::ToJson(p.Key)}, {"Value", p.Value.Path()}};
    }
};

}  // namespace engine

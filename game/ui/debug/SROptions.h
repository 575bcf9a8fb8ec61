#pragma once
// The options of the debug panel (F1) for developers and testers: utilities on the saved game
// (bottles, coins, the progress level, the rate prompt's flags), the remote configuration, the ad
// service's debugger, the engine log, lava levels and the rooms' chroma and filming colours.
// Each entry is a property (read and written directly, no clamping besides the panel's range) or
// a method (a button), annotated with its category and, where it has them, its label and range;
// AddTo lists them in the panel in their sort order (declaration order at equal priority). The
// bottle's jump tuning, which the panel lists before them, is the core's (AddJumpDebugOptions).
//
// The game itself never opens the panel. Main thread only.

#include "engine/core/Event.h"
#include "game/data/RoomType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class DebugOptions;
}

namespace game {

class SROptions {
public:
    // ---- Annotations of the entries ----
    struct NumberRangeAttribute {
        double Min = 0, Max = 0;
    };
    struct DisplayNameAttribute {
        std::string Name;
    };
    /// Declared for the panel; annotates no entry.
    struct IncrementAttribute {
        double Increment = 1;
    };
    /// Declared for the panel; annotates no entry.
    struct SortAttribute {
        int32_t SortPriority = 0;
    };

    /// One entry as the panel lists it: a button (`invoke`), a switch (`getBool`, `setBool`), an
    /// integer (`getInt`, and `setInt` unless read-only) or the room type (read-only).
    struct Entry {
        std::string name;
        std::string category;
        void (SROptions::*invoke)() = nullptr;
        bool (SROptions::*getBool)() const = nullptr;
        void (SROptions::*setBool)(bool) = nullptr;
        int (SROptions::*getInt)() const = nullptr;
        void (SROptions::*setInt)(int) = nullptr;
        RoomType (SROptions::*getRoomType)() const = nullptr;
        std::optional<NumberRangeAttribute> numberRange;
        std::optional<DisplayNameAttribute> displayName;
        std::optional<IncrementAttribute> increment;
        std::optional<SortAttribute> sort;
    };

    /// The one instance, made on first use.
    static SROptions& Current();

    /// (sender, property name); raised by OnPropertyChanged when it has listeners. No entry raises
    /// it: the panel shows a changed value the next time it reads the property.
    engine::Event<SROptions*, std::string_view> PropertyChanged;
    void OnPropertyChanged(std::string_view propertyName);

    // ---- Utilities ----
    /// Opens the consent screen.
    void ShowGdprScreen();
    /// Unlocks (locks) every bottle of the saved states, the one in use included, and saves.
    void UnlockBottles();
    void LockBottles();
    void Add1000Gems();
    void Add250Gems();
    /// Next / previous level (within the session's bounds), then a restart in its room; a lava
    /// floor may be laid again.
    void GoToNextLevel();
    void GoToPrevLevel();
    /// Clears the rate prompt's saved flags.
    void RatedAllToFalse();
    int GetRoomProgress() const;
    RoomType CurrentRoomType() const;
    /// Reads the progress level. Writing, whatever the value: the progress level goes up by one,
    /// is saved and play restarts in its room.
    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    /// Reads the progress level; writing sets it (no bounds), saves and restarts in its room.
    int MoveToLevel() const;
    void SetMoveToLevel(int value);

    // ---- AB group ----
    /// The A/B test's name and group and every remote value, to the debug log.
    void ShowABGroup();
    /// Fetches the remote configuration again.
    void UpdateConfig();

    // ---- The ad service ----
    /// Opens the ad service's debugger (MediationDebugger) once the service has started;
    /// nothing before.
    void ShowMediationDebugger();

    // ---- Debug ----
    /// The engine log's switch (the in-room controller turns it off when it is created).
    bool LogEnabled() const;
    void SetLogEnabled(bool value);
    /// Every level is a lava level.
    bool Lava() const;
    void SetLava(bool value);
    bool ChromaKey() const;
    void SetChromaKey(bool value);
    /// No effect on the rooms.
    bool ChromaFloor() const;
    void SetChromaFloor(bool value);
    bool ChromaWall() const;
    void SetChromaWall(bool value);

    // ---- Marketing build ----
    /// The green colouring of the rooms; writing recolours every live room.
    bool AroundColor() const;
    void SetAroundColor(bool value);

    /// The entries after the jump tuning, in declaration order.
    static const std::vector<Entry>& Entries();
    /// Adds every entry to the panel, in sort order; the categories of buttons start folded.
    void AddTo(engine::ui::DebugOptions& options);

private:
    SROptions() = default;
    void RestartAtProgress(int progressLevel);
};

}  // namespace game

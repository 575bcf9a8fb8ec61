/*
 * Exposes developer actions and values to the debug panel through a table of member-function
 * pointers. Entries builds the table once; AddTo walks it and registers a button, switch, number
 * or list for each row, binding the pointers to this object. The object keeps no option values:
 * reads and writes go straight to GameData, to static flags of other classes or to the log. Level
 * changes clear BonusLevels::LavaPlaced and then restart the room through StateGameManager, when
 * one exists.
 */
#include "game/ui/debug/SROptions.h"

#include "engine/core/Log.h"
#include "engine/ui/DebugOptions.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/levels/BonusLevels.h"
#include "game/props/dressing/RoomColorizer.h"
#include "game/services/RemoteConfigUpdater.h"
#include "game/ui/EUIType.h"
#include "game/ui/UIController.h"
#include "game/ui/debug/MediationDebugger.h"
#include "platform/ads/HouseAdNetwork.h"

#include <algorithm>
#include <functional>

namespace game {

namespace {

NSGameData::GameData& Data() {
    return NSGameData::GameData::Instance();
}

constexpr const char* UTILITIES = "Utilities";
constexpr const char* AB_GROUP = "AB Group";
constexpr const char* DEBUG = "Debug";
constexpr const char* MARKETING = "Marketing Build";

// Shared by both bottle buttons; one save after the loop covers every state.
void SetAllUnlocked(bool unlocked) {
    for (auto& state : Data().bottlesStates) state.isUnlocked = unlocked;
    Data().Save();
}

}  // namespace

SROptions& SROptions::Current() {
    static SROptions options;
    return options;
}

void SROptions::OnPropertyChanged(std::string_view propertyName) {
    // The view does not own its text, so a listener that keeps the name beyond the call has to
    // copy it.
    if (PropertyChanged.HasListeners()) PropertyChanged.Invoke(this, propertyName);
}

void SROptions::ShowGdprScreen() {
    UIController::ShowWindow(EUIType::GdprScreen);
}

void SROptions::UnlockBottles() {
    SetAllUnlocked(true);
}

void SROptions::LockBottles() {
    SetAllUnlocked(false);
}

void SROptions::Add1000Gems() {
    Data().AddCurrency(1000);
    Data().Save();
}

void SROptions::Add250Gems() {
    Data().AddCurrency(250);
    Data().Save();
}

void SROptions::GoToNextLevel() {
    // Cleared before StartRoom, so that the restarted room does not begin with the flag left by
    // the previous one.
    BonusLevels::LavaPlaced = false;
    if (StateGameManager* s = StateGameManager::Instance()) {
        s->IncreaseRoom();
        s->StartRoom();
    }
}

void SROptions::GoToPrevLevel() {
    BonusLevels::LavaPlaced = false;
    if (StateGameManager* s = StateGameManager::Instance()) {
        s->DecreaseRoom();
        s->StartRoom();
    }
}

void SROptions::RatedAllToFalse() {
    Data().SetRated(false);
    Data().Save();
    Data().SetRateShowed(false);
    Data().Save();
}

int SROptions::GetRoomProgress() const {
    return Data().GetRoomProgress(RoomType::Undefined);
}

RoomType SROptions::CurrentRoomType() const {
    return Data().LastRoomType();
}

int SROptions::CurrentLevel() const {
    return Data().ProgressLvl();
}

void SROptions::SetCurrentLevel(int) {
    RestartAtProgress(Data().ProgressLvl() + 1);
}

int SROptions::MoveToLevel() const {
    return Data().ProgressLvl();
}

void SROptions::SetMoveToLevel(int value) {
    RestartAtProgress(value);
}

// Common path of both level setters. The level is stored and saved even when there is no
// StateGameManager; in that case nothing restarts. The save comes before StartRoom, so the new
// level is already kept when the room begins.
void SROptions::RestartAtProgress(int progressLevel) {
    BonusLevels::LavaPlaced = false;
    Data().SetProgressLvl(progressLevel);
    Data().Save();
    if (StateGameManager* s = StateGameManager::Instance()) s->StartRoom();
}

void SROptions::ShowABGroup() {
    RemoteConfig::RemoteConfigUpdater::DisplayOnDebugger();
}

void SROptions::UpdateConfig() {
    RemoteConfig::RemoteConfigUpdater::Init();
}

void SROptions::ShowMediationDebugger() {
    MediationDebugger::Get().Open();
}

bool SROptions::LogEnabled() const {
    return engine::Log::IsEnabled();
}
void SROptions::SetLogEnabled(bool value) {
    engine::Log::SetEnabled(value);
}
bool SROptions::Lava() const {
    return BonusLevels::overrideLava;
}
void SROptions::SetLava(bool value) {
    BonusLevels::overrideLava = value;
}
bool SROptions::ChromaKey() const {
    return RoomColorizer::ChromaKey;
}
void SROptions::SetChromaKey(bool value) {
    RoomColorizer::ChromaKey = value;
}
bool SROptions::ChromaFloor() const {
    return RoomColorizer::ChromaFloor;
}
void SROptions::SetChromaFloor(bool value) {
    RoomColorizer::ChromaFloor = value;
}
bool SROptions::ChromaWall() const {
    return RoomColorizer::ChromaWall;
}
void SROptions::SetChromaWall(bool value) {
    RoomColorizer::ChromaWall = value;
}
bool SROptions::AroundColor() const {
    return RoomColorizer::_aroundColor;
}
void SROptions::SetAroundColor(bool value) {
    // Set before the event, so that listeners read the new value; the chroma setters only store
    // their flag.
    RoomColorizer::_aroundColor = value;
    if (GameController::colorAll.HasListeners()) GameController::colorAll.Invoke();
}

// The rows point to methods of the class, not of an object, so the table needs no instance. Which
// pointer is set decides the kind of row. A row should fill the pointers of one kind only, because
// AddTo stops at the first kind it finds.
const std::vector<SROptions::Entry>& SROptions::Entries() {
    using S = SROptions;
    auto button = [](const char* name, const char* category, void (S::*f)()) {
        Entry e;
        e.name = name;
        e.category = category;
        e.invoke = f;
        return e;
    };
    auto toggle = [](const char* name, const char* category, bool (S::*get)() const, void (S::*set)(bool)) {
        Entry e;
        e.name = name;
        e.category = category;
        e.getBool = get;
        e.setBool = set;
        return e;
    };
    // A null setter makes the number read-only, as for GetRoomProgress; without a range it is
    // listed as unbounded, as MoveToLevel is.
    auto number = [](const char* name, int (S::*get)() const, void (S::*set)(int),
                     std::optional<NumberRangeAttribute> range = std::nullopt) {
        Entry e;
        e.name = name;
        e.category = UTILITIES;
        e.getInt = get;
        e.setInt = set;
        e.numberRange = range;
        return e;
    };
    // Filled by hand because none of the helpers above sets getRoomType.
    Entry roomType;
    roomType.name = "CurrentRoomType";
    roomType.category = UTILITIES;
    roomType.getRoomType = &S::CurrentRoomType;
    // Initialised on the first call and constant afterwards, so AddTo can keep pointers to its
    // elements. While no entry has a sort priority, the order written here is the order in the
    // panel.
    static const std::vector<Entry> entries = {
        button("ShowGdprScreen", UTILITIES, &S::ShowGdprScreen),
        button("UnlockBottles", UTILITIES, &S::UnlockBottles),
        button("LockBottles", UTILITIES, &S::LockBottles),
        button("Add1000Gems", UTILITIES, &S::Add1000Gems),
        button("Add250Gems", UTILITIES, &S::Add250Gems),
        button("GoToNextLevel", UTILITIES, &S::GoToNextLevel),
        button("GoToPrevLevel", UTILITIES, &S::GoToPrevLevel),
        button("RatedAllToFalse", UTILITIES, &S::RatedAllToFalse),
        button("ShowABGroup", AB_GROUP, &S::ShowABGroup),
        button("UpdateConfig", AB_GROUP, &S::UpdateConfig),
        button("ShowMediationDebugger", platform::ads::HouseAdNetwork::NETWORK_NAME,
               &S::ShowMediationDebugger),
        number("GetRoomProgress", &S::GetRoomProgress, nullptr),
        roomType,
        number("CurrentLevel", &S::CurrentLevel, &S::SetCurrentLevel, NumberRangeAttribute{0, 500}),
        number("MoveToLevel", &S::MoveToLevel, &S::SetMoveToLevel),
        toggle("LogEnabled", DEBUG, &S::LogEnabled, &S::SetLogEnabled),
        toggle("Lava", DEBUG, &S::Lava, &S::SetLava),
        toggle("ChromaKey", DEBUG, &S::ChromaKey, &S::SetChromaKey),
        toggle("ChromaFloor", DEBUG, &S::ChromaFloor, &S::SetChromaFloor),
        toggle("ChromaWall", DEBUG, &S::ChromaWall, &S::SetChromaWall),
        toggle("AroundColor", MARKETING, &S::AroundColor, &S::SetAroundColor),
    };
    return entries;
}

void SROptions::AddTo(engine::ui::DebugOptions& options) {
    std::vector<const Entry*> sorted;
    for (const Entry& e : Entries()) sorted.push_back(&e);
    // A missing priority counts as 0: an entry with -1 would come before the unannotated ones and
    // one with 5 after them. The sort must be stable, or entries of equal priority could change
    // places.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
        return (a->sort ? a->sort->SortPriority : 0) < (b->sort ? b->sort->SortPriority : 0);
    });
    for (const Entry* e : sorted) {
        const std::string label = e->displayName ? e->displayName->Name : "";
        if (e->invoke) {
            // The method pointer is copied into the callback, but this object is captured by
            // address and has to live as long as the panel can call it.
            options.AddButton(e->name, e->category, label, [this, f = e->invoke] { (this->*f)(); });
        } else if (e->getBool) {
            // A switch needs both pointers: setBool is bound without a test, unlike setInt below.
            options.AddBool(
                e->name, e->category, label, [this, f = e->getBool] { return (this->*f)(); },
                [this, f = e->setBool](bool v) { (this->*f)(v); });
        } else if (e->getInt) {
            auto get = [this, f = e->getInt] { return (this->*f)(); };
            std::function<void(int)> set;
            // Stays empty for a read-only number; wrapping a null member pointer would instead
            // give a callable that fails when used.
            if (e->setInt) set = [this, f = e->setInt](int v) { (this->*f)(v); };
            // The limits are stored as double and cut to int: 0 and 500 pass unchanged, while 2.5
            // would become 2.
            if (e->numberRange)
                options.AddInt(e->name, e->category, label, int(e->numberRange->Min),
                               int(e->numberRange->Max), get, set);
            else
                options.AddUnboundedInt(e->name, e->category, label, get, set);
        } else if (e->getRoomType) {
            std::vector<std::string> names;
            // The names go in the order of ROOM_TYPES, so the index returned below picks the
            // matching name: a type found in the third pair gives 2, and one found in no pair
            // gives -1.
            for (const auto& [name, value] : ROOM_TYPES.entries) names.emplace_back(name);
            options.AddEnum(e->name, e->category, label, names, [this, f = e->getRoomType] {
                const RoomType t = (this->*f)();
                for (size_t i = 0; i < ROOM_TYPES.entries.size(); ++i)
                    if (ROOM_TYPES.entries[i].second == t) return int(i);
                return -1;
            });
        }
        // Runs after the button is added, so the debugger's readouts are registered right behind
        // it in the same category.
        if (e->invoke == &SROptions::ShowMediationDebugger)
            MediationDebugger::Get().AddTo(options, e->category);
    }
    // Folded until needed: the tuning and the debug switches stay in view when the panel opens.
    for (const char* category : {UTILITIES, AB_GROUP, platform::ads::HouseAdNetwork::NETWORK_NAME, MARKETING})
        options.StartClosed(category);
}

}  // namespace game

/*
 * Keeps the saved state in memory, loads it from the settings store on first use and writes it
 * back as one document. Instance() fills a single slot through Load(), which has GameDataDocument
 * read the stored text over a fresh state. Text that cannot be read, in whole or in part, is
 * copied under a key of its own before anything replaces it, and the backup is then tried for the
 * lost values. Later changes stay in memory until Save() hands the document to the store; the
 * currency operations save first and raise their events afterwards.
 */
#include "game/data/GameData.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameDataDocument.h"
#include "game/data/GamePresets.h"
#include "game/data/PlusOneClamped.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <numeric>

namespace game::NSGameData {

namespace {

// Returns the owning pointer itself by reference, so that Instance() can fill the slot and
// ResetForTests() can empty it.
std::unique_ptr<GameData>& InstanceSlot() {
    static std::unique_ptr<GameData> instance;
    return instance;
}

// Where assertions are compiled out this returns null for a missing store, so both callers, Load()
// and Save(), test the result.
engine::Prefs* Store() {
    engine::Prefs* prefs = engine::Prefs::Global();
    assert(prefs && "GameData needs the stored-settings store: call engine::Prefs::SetGlobal first");
    return prefs;
}

// A UTC time for the key of a kept-aside document: "20261222T194012.123Z".
std::string AsideStamp(TimePoint now) {
    using namespace std::chrono;
    const time_t seconds = system_clock::to_time_t(now);
    struct tm utc {};
    gmtime_r(&seconds, &utc);
    // The remainder is the part of the second that the calendar fields cannot show: 1700000000123
    // ms since the epoch gives 123.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

// Stores an unreadable document under a key of its own, so that nothing is lost, and names it.
std::string KeepAside(engine::Prefs& prefs, const std::string& text) {
    // RestoreSetAside() and the scan in Load() recognise these keys by the prefix SAVE_KEY +
    // UNREADABLE_SUFFIX, so the stamp has to come after it.
    const std::string base = std::string(GameData::SAVE_KEY) + GameData::UNREADABLE_SUFFIX +
                             AsideStamp(std::chrono::system_clock::now());
    std::string key = base;
    // An existing copy is not overwritten: a second document set aside within the same millisecond
    // gets the suffix "-2", a third "-3".
    for (int n = 2; prefs.HasKey(key); ++n) key = fmt::format("{}-{}", base, n);
    prefs.SetString(key, text);
    return key;
}

void LogSkipped(const std::vector<std::string>& skipped, const std::string& where) {
    for (const std::string& complaint : skipped)
        engine::Log::Warning("saved game state under '{}': {}", where, complaint);
}

}  // namespace

// Swaps a kept document back under SAVE_KEY once a trial read has shown that it can be applied. It
// must run before Instance() loads: a state already in memory is not changed here, and its next
// Save() would overwrite the restored document.
std::string GameData::RestoreSetAside(engine::Prefs& prefs, const std::string& key) {
    if (!key.starts_with(std::string(SAVE_KEY) + UNREADABLE_SUFFIX) || !prefs.HasKey(key))
        return fmt::format("there is no saved game kept aside under '{}' in {}", key, prefs.FilePath());
    const std::string text = prefs.GetString(key);
    // The trial read goes into a throwaway state. Applied also covers a document with some
    // unreadable members; Load() deals with those when it reads the text again.
    GameData probe;
    const GameDataDocument::ReadResult read = GameDataDocument::Read(text, probe);
    if (read.status != GameDataDocument::ReadStatus::Applied)
        return fmt::format("the saved game kept under '{}' still cannot be read: {}", key, read.error);
    // The kept document still holds its own key at this point, so KeepAside() cannot pick that key
    // for the document being replaced.
    if (prefs.HasKey(SAVE_KEY)) {
        const std::string aside = KeepAside(prefs, prefs.GetString(SAVE_KEY));
        engine::Log::Warning("saved game state: the document in play is kept under '{}'", aside);
    }
    // Written under SAVE_KEY before the kept copy is deleted, so the text is in the store under at
    // least one key throughout.
    prefs.SetString(SAVE_KEY, text);
    prefs.DeleteKey(key);
    engine::Log::Warning("saved game state: the document kept under '{}' is back in play", key);
    // A failed flush is returned as the error although the keys have already been swapped in
    // prefs.
    if (const engine::Prefs::FlushResult flushed = prefs.Flush(); !flushed) return flushed.error;
    return {};
}

// Fills in single members that the main document could not give. With nothing to look for or no
// backup text, state and the backup stay as they are. Members the backup cannot give either are
// missing from the result and keep the value they had.
std::vector<std::string> GameData::TakeFromBackup(engine::Prefs& prefs,
                                                  const std::vector<std::string>& members, GameData& state) {
    if (members.empty()) return {};
    const std::optional<std::string> text = prefs.BackupString(SAVE_KEY);
    if (!text) return {};
    std::vector<std::string> taken = GameDataDocument::ReadMembers(*text, state, members);
    // The backup keeps those values through this run's first flush, which would otherwise make
    // the damaged document the backup.
    if (!taken.empty()) prefs.KeepBackupAsItIs();
    return taken;
}

// Replaces a whole document that cannot be read. A backup identical to the damaged text is not
// tried, since it would fail in the same way. Members the backup itself cannot give are logged and
// keep their defaults.
std::unique_ptr<GameData> GameData::FromBackup(engine::Prefs& prefs, const std::string& damaged) {
    const std::optional<std::string> text = prefs.BackupString(SAVE_KEY);
    if (!text || *text == damaged) return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<GameData> state(new GameData());
    const GameDataDocument::ReadResult read = GameDataDocument::Read(*text, *state);
    if (read.status != GameDataDocument::ReadStatus::Applied) return nullptr;
    LogSkipped(read.skipped, prefs.BackupPath() + " " + SAVE_KEY);
    return state;
}

GameData::GameData() : LastActivity(std::chrono::system_clock::now()) {}

GameData& GameData::Instance() {
    std::unique_ptr<GameData>& slot = InstanceSlot();
    if (!slot) slot = Load();
    return *slot;
}

// Destroys the state without saving it; references obtained from Instance() earlier dangle
// afterwards.
void GameData::ResetForTests() {
    InstanceSlot().reset();
}

// Builds the state for Instance(). A document that reads without complaint is left in the store
// untouched; one with refused members is patched from the backup and saved again. Blank text gives
// an initialised state, and a document that fails as a whole gives the backup's state or a fresh
// one. With no document at all, the fresh state goes straight to the shared ending and becomes the
// first one stored.
std::unique_ptr<GameData> GameData::Load() {
    std::unique_ptr<GameData> state(new GameData());
    engine::Prefs* prefs = Store();
    if (!prefs) {
        engine::Log::Error(
            "saved game state: no stored-settings store; playing with a fresh state that is not saved");
        state->CompleteBottleList();
        state->SwitchVibrationOnOnce();
        return state;
    }

    // Documents set aside at earlier starts stay in the store until someone looks at them.
    for (const std::string& key : prefs->KeysStartingWith(std::string(SAVE_KEY) + UNREADABLE_SUFFIX))
        engine::Log::Warning("saved game state: an earlier unreadable document is kept under '{}'", key);

    if (prefs->HasKey(SAVE_KEY)) {
        const std::string text = prefs->GetString(SAVE_KEY);
        const GameDataDocument::ReadResult read = GameDataDocument::Read(text, *state);
        switch (read.status) {
            case GameDataDocument::ReadStatus::Applied:
                if (!read.skipped.empty()) {
                    LogSkipped(read.skipped, SAVE_KEY);
                    // The next read must not meet the same members again; the text as it was is kept.
                    const std::string aside = KeepAside(*prefs, text);
                    // The values have to be in the state before the Save() below, which writes the
                    // repaired document over the damaged one.
                    const std::vector<std::string> restored =
                        TakeFromBackup(*prefs, read.skippedMembers, *state);
                    engine::Log::Warning(
                        "saved game state under '{}': of the members named above, {} {} from the backup {} "
                        "and the others keep their defaults; the rest of the document is in play, and the "
                        "document as it was is kept under '{}'",
                        SAVE_KEY, restored.empty() ? "none" : fmt::format("{}", fmt::join(restored, ", ")),
                        restored.size() == 1 ? "is taken" : "are taken", prefs->BackupPath(), aside);
                }
                // Runs after the read because the document's list may be absent, null or without
                // records for some types. The vibration step likewise needs the nakatVibro value
                // just read.
                state->CompleteBottleList();
                state->SwitchVibrationOnOnce();
                if (!read.skipped.empty()) state->Save();
                return state;
            // The stored text was blank or a JSON null, so there is nothing to keep aside. The
            // document saved here still has vibration off; the switch after it stays in memory
            // until a later Save().
            case GameDataDocument::ReadStatus::NoObject:
                state = std::unique_ptr<GameData>(new GameData());
                state->Init();
                state->Save();
                state->CompleteBottleList();
                state->SwitchVibrationOnOnce();
                return state;
            case GameDataDocument::ReadStatus::Failed: {
                const std::string aside = KeepAside(*prefs, text);
                // The backup file still holds the damaged document's predecessor: it must outlive
                // this run's first flush, whatever replaces the document now.
                prefs->KeepBackupAsItIs();
                if (std::unique_ptr<GameData> restored = FromBackup(*prefs, text)) {
                    engine::Log::Error(
                        "saved game state under '{}' cannot be read ({}); it is kept under '{}' and the "
                        "state saved in the backup {} replaces it",
                        SAVE_KEY, read.error, aside, prefs->BackupPath());
                    state = std::move(restored);
                    // Leaves for the shared ending after the switch, which completes and saves the
                    // restored state like a fresh one.
                    break;
                }
                engine::Log::Error(
                    "saved game state under '{}' cannot be read ({}); it is kept under '{}' and a fresh "
                    "state replaces it (the backup {} holds no readable state)",
                    SAVE_KEY, read.error, aside, prefs->BackupPath());
                state = std::unique_ptr<GameData>(new GameData());
                break;
            }
        }
    }

    // Reached when no document was stored or the stored one failed as a whole. Saving here puts
    // the new state under SAVE_KEY, so the next load does not meet the damaged text again.
    state->CompleteBottleList();
    state->SwitchVibrationOnOnce();
    state->Save();
    return state;
}

// Sets a handful of members and leaves the others alone, so it expects a newly constructed state.
void GameData::Init() {
    VipGems = 0;
    LastActivity = std::chrono::system_clock::now();
    IsUpdateNeeded = true;
    OfflineLVL = 1;
    ShopVisited = false;
    // Cleared first, so that the list is rebuilt purely in the order of PLAYER_TYPES.
    bottlesStates.clear();
    CompleteBottleList();
    roomsProgress = {{RoomType::Bethroom, 0}};
}

void GameData::CompleteBottleList() {
    for (const auto& [name, type] : PLAYER_TYPES.entries) {
        // Existing records keep their place, lock state and ad count; a missing type is appended
        // behind them.
        if (GetPlayerStateData(type)) continue;
        bottlesStates.push_back({type, type == EPlayerType::BottleDefault || IsPremiumPlayerType(type), 0});
    }
    // Covers records that came from the document as well: a premium one stored as locked is
    // unlocked here.
    for (PlayerStateData& record : bottlesStates)
        if (IsPremiumPlayerType(record.PlayerType)) record.isUnlocked = true;
}

// nakatVibro is stored with the state, so a player who turns vibration off and has that saved does
// not find it on again at the next start.
void GameData::SwitchVibrationOnOnce() {
    if (nakatVibro) return;
    vibroEnabled = true;
    nakatVibro = true;
}

void GameData::Save() {
    engine::Prefs* prefs = Store();
    if (!prefs) return;
    // Writing can also change the state: the LastRoomType member goes through ProgressLvl(), which
    // fills progressLvl when it is none.
    prefs->SetString(SAVE_KEY, GameDataDocument::Write(*this));
}

// The sum is worked out once and then kept, so later changes to roomsProgress have no effect while
// progressLvl holds a value. Room counts of 7 and 5 give level 12.
int GameData::ProgressLvl() {
    if (!progressLvl) {
        // The rooms' counts come from a saved document: summed wide and kept within the
        // progress level's range, so counts near the largest int neither overflow nor go negative.
        const int64_t sum =
            std::accumulate(roomsProgress.begin(), roomsProgress.end(), int64_t(0),
                            [](int64_t total, const auto& entry) { return total + entry.second; });
        // Two rooms at 2000000000 sum to 4000000000 and are stored as 2147483647; a negative sum
        // is stored as 0.
        progressLvl = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
    }
    return *progressLvl;
}

void GameData::SetProgressLvl(int value) {
    assert(value >= 0 && "the progress level is never negative");
    progressLvl = value < 0 ? 0 : value;
}

RoomType GameData::LastRoomType() {
    return RoomTypeAt(ProgressLvl());
}

int GameData::GetRoomProgress(RoomType) {
    return RoomProgressAt(ProgressLvl());
}

RoomType GameData::RoomTypeAt(int progressLvl) {
    constexpr int L = GamePresets::LEVELS_TO_UNLOCK_NEXT_ROOM;
    constexpr int N = static_cast<int>(GamePresets::ROOM_SEQUENCE.size());
    // In C++ the remainder of a negative number is negative or zero, so without this the index
    // below could fall outside the sequence.
    const int p = std::max(0, progressLvl);
    // With L = 5 and N = 7, level 12 gives 12 / 5 = 2, the third room; level 36 gives 7 % 7 = 0,
    // the first room again.
    return GamePresets::ROOM_SEQUENCE[static_cast<size_t>((p / L) % N)];
}

int GameData::RoomProgressAt(int progressLvl) {
    constexpr int L = GamePresets::LEVELS_TO_UNLOCK_NEXT_ROOM;
    constexpr int N = static_cast<int>(GamePresets::ROOM_SEQUENCE.size());
    const int p = std::max(0, progressLvl);
    // Each full tour of the sequence adds L levels to every room. With L = 5 and N = 7, level 12
    // gives 2 + 0 = 2, and level 36 gives 1 + 1 * 5 = 6.
    return p % L + (p / (L * N)) * L;
}

PlayerStateData* GameData::GetPlayerStateData(EPlayerType type) {
    for (PlayerStateData& record : bottlesStates)
        if (record.PlayerType == type) return &record;
    return nullptr;
}

const PlayerStateData* GameData::GetPlayerStateData(EPlayerType type) const {
    for (const PlayerStateData& record : bottlesStates)
        if (record.PlayerType == type) return &record;
    return nullptr;
}

bool GameData::IsPlayerUnlocked(EPlayerType type) const {
    const PlayerStateData* record = GetPlayerStateData(type);
    return record && record->isUnlocked;
}

// An existing record takes the flag as given, even for a premium type; CompleteBottleList()
// unlocks such a record again at the next load.
void GameData::SetPlayerLockStatus(EPlayerType type, bool isUnlocked) {
    if (PlayerStateData* record = GetPlayerStateData(type)) {
        record->isUnlocked = isUnlocked;
        return;
    }
    const bool alwaysUnlocked = type == EPlayerType::BottleDefault || IsPremiumPlayerType(type);
    bottlesStates.push_back({type, alwaysUnlocked || isUnlocked, 0});
}

int GameData::AddShowedAdsOlayer(EPlayerType type) {
    PlayerStateData* record = GetPlayerStateData(type);
    if (!record) return 0;
    record->adsShowed = PlusOneClamped(record->adsShowed);
    return record->adsShowed;
}

void GameData::AddCurrency(int amountToAdd) {
    // A positive amount also keeps the subtraction in the limit test below from overflowing.
    if (amountToAdd <= 0) return;
    // The balance stops at the largest int rather than wrap to a debt.
    VipGems = VipGems > std::numeric_limits<int>::max() - amountToAdd ? std::numeric_limits<int>::max()
                                                                      : VipGems + amountToAdd;
    Save();
    // Listeners get the requested amount even when the balance was capped: adding 10 to 2147483640
    // raises it by 7 but reports 10. OnChangeGems carries the true balance.
    OnAddGems.Invoke(amountToAdd);
    OnChangeGems.Invoke(VipGems);
}

bool GameData::MinusCurrency(int amountToDeduct) {
    assert(amountToDeduct >= 0 && "a deduction is never negative");
    // A balance equal to the amount passes and drops to 0. A deduction of 0 from a balance that is
    // not negative also succeeds, saves and raises both events.
    if (amountToDeduct < 0 || VipGems < amountToDeduct) return false;
    VipGems -= amountToDeduct;
    Save();
    OnDeductGems.Invoke(amountToDeduct);
    OnChangeGems.Invoke(VipGems);
    return true;
}

void GameData::GemsOnThisLevel(int value) {
    coinsOnThisLvl += value;
}

void GameData::SetSoundEnabled(bool value) {
    soundEnabled = value;
    OnSoundStateChanged.Invoke();
}

void GameData::SetCurrentPlayer(EPlayerType value) {
    _currentPlayer = value;
    OnCurrentPlayerChanged.Invoke();
}

void GameData::SetVipEnabled(bool value) {
    vipEnabled = value;
    OnVipModeChanged.Invoke(value);
}

}  // namespace game::NSGameData

#pragma once
// The saved game state: everything the game keeps between runs. One instance per process,
// loaded from the stored-settings store (engine::Prefs::Global()) the first time Instance() is
// read. Every subsystem reads and writes the members directly; nothing is written back by
// itself: whoever changes a member that must survive calls Save() (the currency operations
// save by themselves). Main thread only.
//
// The stored document is one JSON object under SAVE_KEY, its members in the order of the
// fields below (the properties travel under their own names, LastRoomType last). Reading
// applies the document over a fresh state: absent members keep their defaults, unknown ones
// are ignored. A document that cannot be read is logged, kept under a second key (SAVE_KEY +
// UNREADABLE_SUFFIX + a UTC time) and replaced by a fresh state.

#include "engine/core/Event.h"
#include "game/data/EPlayerType.h"
#include "game/data/IsoDateTime.h"
#include "game/data/PlayerStateData.h"
#include "game/data/RoomType.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Prefs;
}

namespace game::NSGameData {

class GameData {
public:
    static constexpr const char* SAVE_KEY = "NSGameData.GameData_save_v001";
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable.";
    /// What ABTestName and ABTestGroup hold until the remote configuration assigns a test.
    static constexpr const char* AB_TEST_PLACEHOLDER = "none";

    /// The one state; the first call loads it. Needs engine::Prefs::Global(): without a store
    /// (a programmer error) the state lives in memory only and Save() does nothing.
    static GameData& Instance();
    /// Test only: drops the instance (and its listeners) so the next Instance() loads again.
    static void ResetForTests();
    /// Puts the document kept aside under key (a SAVE_KEY + UNREADABLE_SUFFIX key) back as the
    /// saved game, before the state is loaded; the document it replaces is kept aside in turn.
    /// Returns what is wrong (an unknown key, a document that still cannot be read), else empty.
    static std::string RestoreSetAside(engine::Prefs& prefs, const std::string& key);

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // ---- Stored members, in the document's order ----
    /// Levels won since the app was started.
    int GamesInSession = 0;
    /// The coin balance; change it only through AddCurrency and MinusCurrency.
    int VipGems = 0;
    /// The progress level (levels won); read and written through ProgressLvl. None: derived from
    /// roomsProgress at the next read.
    std::optional<int> progressLvl;
    /// Result screens ever shown; 0: never played on this device.
    int Played = 0;
    /// When the state was made.
    TimePoint LastActivity;
    bool IsUpdateNeeded = true;
    /// The progress level whose level-complete reward was last worked out, and that reward.
    int calculatedOnLevelInt = 0;
    int currentLevelReward = 0;
    int OfflineLVL = 1;
    int MaxReward = 0;
    bool ShopVisited = false;
    /// The consent dialog was completed, and the player's two consents.
    bool GDPRShown = false;
    bool AnaliticsAllowed = false;
    bool AdsAllowed = false;
    /// Level starts counted by the analytics; 0 also marks the very first launch.
    int allTimePlayedSessions = 0;
    bool instagramClicked = false;
    bool isRewardButtonShown = false;
    /// The load has switched vibration on once.
    bool nakatVibro = false;
    bool RateUsFiveStars = false;
    /// One record per skin: ascending type order as first built, later types appended. Lookups
    /// take the first record of a type.
    std::vector<PlayerStateData> bottlesStates;
    // Copies of the remote-configuration values, with their defaults.
    std::string ABTestName = AB_TEST_PLACEHOLDER;
    std::string ABTestGroup = AB_TEST_PLACEHOLDER;
    int RATEUS_INTERVAL = 30;
    float SECOND_CHANCE_PROBABILITY = 1.0f;
    int COIN_REWARD_AMOUNT = 10;
    int COIN_REWARD_PERCENT = 10;
    bool COIN_REWARD_ENABLED = true;
    int TOUCHES_TO_REVIVE = 0;
    int COIN_MULTYPLY_X_3 = 3;
    int COIN_MULTYPLY_X_5 = 5;
    int COIN_MULTYPLY_X_10 = 10;
    int SHOP_COINS_AD_VALUE = 900;
    float REWARDED_PROBABLILITY = 0.3f;
    int RATEUS_FIRSTOCCURRENCE = 10;
    int FIRST_BOTTLE_PRICE = 250;
    int NEXT_BOTTLE_PRICE = 1000;
    int COIN_FRENZY_EVERY_X_LEVEL = 5;
    int FLOOR_IS_LAVA_EVERY_X_LEVEL = 15;
    float DOUBLE_FUN_PROBABILITY = 0.5f;
    /// Stored, never set or read (the remote configuration's ready flag is not saved).
    bool Ready = false;
    /// The map button's notice.
    bool MapNotification = true;
    /// Coins picked up in the level being played.
    int coinsOnThisLvl = 0;
    /// Per-room progress of an older layout; only derives the progress level when it is none.
    std::map<RoomType, int> roomsProgress{{RoomType::Bethroom, 0}};
    // Then the properties SoundEnabled, VibroEnabled, Rated, RateShowed, CurrentPlayer,
    // VipEnabled, and LastRoomType (written for information, ignored when read).

    /// The flags behind Rated and RateShowed, for the screens that need them as they are.
    bool rated = false;
    bool rateShowed = false;

    // ---- Events: listeners are called in the order they were added (Add / Remove) ----
    /// The amount added or deducted; raised by the currency operations.
    engine::Event<int> OnAddGems;
    engine::Event<int> OnDeductGems;
    /// The new balance, after either currency operation.
    engine::Event<int> OnChangeGems;
    /// After SetSoundEnabled, changed or not.
    engine::Event<> OnSoundStateChanged;
    /// After SetCurrentPlayer, changed or not.
    engine::Event<> OnCurrentPlayerChanged;
    /// The new value, after SetVipEnabled, changed or not.
    engine::Event<bool> OnVipModeChanged;

    /// Writes the whole state as the stored document. Hands it to the store without flushing.
    void Save();

    /// The progress level P (>= 0). When progressLvl is none it first becomes the sum of
    /// roomsProgress.
    int ProgressLvl();
    /// A negative value is a programmer error: asserted, stored as 0.
    void SetProgressLvl(int value);
    /// The current room type: GamePresets::ROOM_SEQUENCE[(P / 5) % 7]. Never Undefined.
    RoomType LastRoomType();
    /// Levels of the current room type played before this one: P % 5 + (P / 35) * 5. The
    /// argument is not used; callers pass the current room type.
    int GetRoomProgress(RoomType roomType);
    /// What LastRoomType and GetRoomProgress give at progress level P (< 0 counts as 0).
    static RoomType RoomTypeAt(int progressLvl);
    static int RoomProgressAt(int progressLvl);

    /// The first record of that type, or nullptr. Valid until a record is added.
    PlayerStateData* GetPlayerStateData(EPlayerType type);
    const PlayerStateData* GetPlayerStateData(EPlayerType type) const;
    /// The record's isUnlocked; false when there is no record.
    bool IsPlayerUnlocked(EPlayerType type) const;
    /// Sets the record's isUnlocked. Without a record, appends one that is unlocked for
    /// BottleDefault and the premium skins and as given otherwise. Does not save.
    void SetPlayerLockStatus(EPlayerType type, bool isUnlocked);
    /// Adds 1 to the record's adsShowed and returns the new count; 0 and no change without a
    /// record. Does not save.
    int AddShowedAdsOlayer(EPlayerType type);

    /// Adds a positive amount to VipGems, saves, raises OnAddGems then OnChangeGems. An amount
    /// <= 0 does nothing.
    void AddCurrency(int amountToAdd);
    /// Deducts the amount, saves, raises OnDeductGems then OnChangeGems, and returns true; false
    /// and nothing changes when the balance is smaller than the amount. A negative amount is a
    /// programmer error: asserted and refused.
    bool MinusCurrency(int amountToDeduct);
    /// coinsOnThisLvl += value. Does not save.
    void GemsOnThisLevel(int value);

    // ---- Properties (none of them saves) ----
    bool SoundEnabled() const { return soundEnabled; }
    void SetSoundEnabled(bool value);
    bool VibroEnabled() const { return vibroEnabled; }
    void SetVibroEnabled(bool value) { vibroEnabled = value; }
    /// Always true, whatever the flag holds; setting sets the flag `rated`.
    bool Rated() const { return true; }
    void SetRated(bool value) { rated = value; }
    /// Always true, whatever the flag holds; setting sets the flag `rateShowed`.
    bool RateShowed() const { return true; }
    void SetRateShowed(bool value) { rateShowed = value; }
    EPlayerType CurrentPlayer() const { return _currentPlayer; }
    void SetCurrentPlayer(EPlayerType value);
    bool VipEnabled() const { return vipEnabled; }
    void SetVipEnabled(bool value);

private:
    friend class GameDataDocument;

    /// The construction defaults: LastActivity now, no per-bottle records.
    GameData();

    static std::unique_ptr<GameData> Load();
    /// The state of the backup file's document when it differs from the damaged one and can be
    /// read; null otherwise.
    static std::unique_ptr<GameData> FromBackup(engine::Prefs& prefs, const std::string& damaged);
    /// Takes those of members (that the main document could not give) that the backup file's
    /// document holds readable values of into state; returns their names.
    static std::vector<std::string> TakeFromBackup(engine::Prefs& prefs,
                                                   const std::vector<std::string>& members, GameData& state);
    /// Makes a fresh state after a stored text that holds no object.
    static std::unique_ptr<GameData> FreshAfterEmptyText();
    void Init();
    /// Appends a record for every type that has none, in ascending order; premium ones unlocked.
    void CompleteBottleList();
    /// Switches vibration on once per saved state.
    void SwitchVibrationOnOnce();

    bool soundEnabled = true;
    bool vibroEnabled = false;
    EPlayerType _currentPlayer = EPlayerType::BottleDefault;
    bool vipEnabled = false;
};

}  // namespace game::NSGameData

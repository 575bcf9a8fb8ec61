#include "game/GameSetup.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UiModule.h"
#include "game/core/GameParticlePresets.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/DataComponents.h"
#include "game/data/GameData.h"
#include "game/levels/LevelComponents.h"
#include "game/props/PropsComponents.h"
#include "game/services/RemoteConfigUpdater.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/GameSprites.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/consent/ConsentComponents.h"
#include "game/ui/menu/MainMenuComponents.h"
#include "game/ui/results/ResultScreenComponents.h"
#include "game/ui/shop/ShopComponents.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/attribution/AttributionStartup.h"

namespace game {

void RegisterGameComponents() {
    engine::RegisterTweenComponents();
    engine::ui::RegisterUiComponents();
    engine::RegisterPhysicsComponents(engine::ComponentRegistry::Get());
    engine::RegisterRenderComponents(engine::ComponentRegistry::Get());
    engine::ComponentRegistry::Get()
        .Register<platform::AttributionStartup>("AttributionStartup")
        .Field("devKey", &platform::AttributionStartup::devKey)
        .Field("appId", &platform::AttributionStartup::appId);
    // The game's pictures and particle looks, which the engine draws by name.
    RegisterGameSprites();
    RegisterGameParticlePresets();
    // Each folder registers its own types, lowest folder first (the order the libraries link in).
    RegisterDataComponents();
    RegisterServiceComponents();
    RegisterLevelComponents();
    RegisterCoreComponents();
    RegisterPropsComponents();
    RegisterScreenManagerComponents();
    RegisterConsentComponents();
    RegisterMainMenuComponents();
    RegisterResultScreenComponents();
    RegisterShopComponents();
}

namespace {
engine::AudioConfig AudioFor(const ModuleOptions& options) {
    engine::AudioConfig config = engine::AudioConfig::Defaults();
    config.output = options.headless ? engine::AudioOutput::Null : engine::AudioOutput::Auto;
    config.seed = options.seed;
    return config;
}

// Delivers network answers on the main thread at the start of a frame, and sends the analytics
// buffer at its end.
class ServicesModule : public engine::EngineModule {
public:
    void BeginFrame(engine::World&) override { RemoteConfig::RemoteConfigUpdater::Client().Poll(); }
    void EndOfFrame(engine::World&) override { platform::AnalyticsServices::FlushAll(); }
};

}  // namespace

struct GameModules::Impl {
    explicit Impl(const ModuleOptions& options) : audio(AudioFor(options)) {}
    engine::PhysicsWorld physics;
    engine::TweenModule tweens;
    engine::AudioModule audio;
    ServicesModule services;
    engine::ui::UiModule ui;
    std::vector<engine::EngineModule*> All() { return {&services, &physics, &tweens, &audio, &ui}; }
};

GameModules::GameModules(engine::World& world, const ModuleOptions& options)
    : _world(world), _impl(std::make_unique<Impl>(options)) {
    for (engine::EngineModule* m : _impl->All()) _world.AddModule(m);
}

void StartServices(engine::World& world) {
    platform::AnalyticsServices::Open(engine::Paths::DataDir());
    // The player's analytics consent as saved; the consent screens change it later. A refusal
    // counts only once the player gave it: before any answer, events wait for the consent screen.
    const auto& data = NSGameData::GameData::Instance();
    if (data.GDPRShown || data.AnaliticsAllowed) {
        platform::AnalyticsServices::Levels().SetDataCollectionEnabled(data.AnaliticsAllowed);
        platform::AnalyticsServices::Revenue().SetDataCollectionEnabled(data.AnaliticsAllowed);
    }
    // The configuration fetch starts before the first scene loads.
    world.AddStartupHook([] { RemoteConfig::RemoteConfigUpdater::Init(); });
}

engine::ui::UiModule& GameModules::Ui() {
    return _impl->ui;
}

GameModules::~GameModules() {
    for (engine::EngineModule* m : _impl->All()) _world.RemoveModule(m);
}

}  // namespace game

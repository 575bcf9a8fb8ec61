#include "engine/audio/AudioConfig.h"

namespace engine {

AudioConfig AudioConfig::Defaults() {
    AudioConfig config;
    config.bankPath = HF_SOURCE_ASSETS_DIR "/sounds/bank.json";
    config.clipDir = HF_GENERATED_DIR "/sounds";
    return config;
}

}  // namespace engine

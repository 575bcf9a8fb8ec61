#pragma once
// The debug panel: one Dear ImGui window listing a DebugOptions' entries by category, labelled
// by display name: number fields as sliders clamped to their range (plain input fields without
// a range), switches as check boxes, choices as lists (read-only text without a setter), values
// as text and methods as buttons.
//
// The window host creates the ImGui context and calls Draw between ImGui's NewFrame and Render
// on the main thread; F1 toggles `visible` (the host connects the key). This header does not
// include ImGui.

#include <string>

struct ImGuiContext;

namespace engine::ui {

class DebugOptions;

class DebugPanel {
public:
    explicit DebugPanel(DebugOptions& options) : _options(options) {}

    bool visible = false;
    void Toggle() { visible = !visible; }

    /// Where ImGui keeps its window settings: Paths::ConfigDir() + "/imgui.ini".
    static std::string IniPath();
    /// Points the context's settings file to IniPath() (making the folder), never the working
    /// folder. Call once after creating the context.
    static void UseConfigIni(ImGuiContext* context);

    /// Draws the window into the context's current frame when visible.
    void Draw(ImGuiContext* context);

private:
    DebugOptions& _options;
};

}  // namespace engine::ui

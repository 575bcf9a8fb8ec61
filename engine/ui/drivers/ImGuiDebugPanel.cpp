/*
 * Draws the debug options window with Dear ImGui: a collapsible section per category and, for each
 * entry, a widget chosen by the entry's kind. Values are polled each time the panel is drawn: the
 * current value goes into a local copy, the widget edits the copy, and an edit is written back
 * through _options by entry name. UseConfigIni has to run before a context's first frame, because
 * ImGui loads its settings file in the first NewFrame.
 */
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/ui/DebugOptions.h"
#include "engine/ui/DebugPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {

std::string DebugPanel::IniPath() {
    return Paths::ConfigDir() + "/imgui.ini";
}

void DebugPanel::UseConfigIni(ImGuiContext* context) {
    // ImGui keeps the pointer, so the text lives as long as the program.
    static std::string path;
    path = IniPath();
    std::string error;
    // A missing folder is only logged: the panel still works, but its layout is not remembered.
    if (!Paths::EnsureDir(Paths::ConfigDir(), &error))
        Log::Warning("debug panel: settings not kept: {}", error);
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().IniFilename = path.c_str();
}

void DebugPanel::Draw(ImGuiContext* context) {
    if (!visible || !context) return;
    ImGui::SetCurrentContext(context);
    // Applies only while ImGui has no saved size for this window, so a size the user dragged wins.
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    // Begin clears visible when the close button is clicked, and returns false for a collapsed
    // window. End is due in both cases.
    if (!ImGui::Begin("Debug Options", &visible)) {
        ImGui::End();
        return;
    }
    for (const DebugOptions::Category& category : _options.Categories()) {
        const ImGuiTreeNodeFlags flags = category.startsOpen ? ImGuiTreeNodeFlags_DefaultOpen : 0;
        if (!ImGui::CollapsingHeader(category.name.c_str(), flags)) continue;
        for (const DebugEntry* e : category.entries) {
            // Scopes widget ids by entry name, so entries of a category that show the same label
            // do not share ImGui state.
            ImGui::PushID(e->name.c_str());
            const char* label = e->DisplayName().c_str();
            switch (e->kind) {
                case DebugEntryKind::Float: {
                    float v = float(e->getNumber());
                    if (e->IsReadOnly()) {
                        ImGui::LabelText(label, "%.3f", v);
                    } else if (ImGui::SliderFloat(label, &v, float(e->min), float(e->max), "%.3f")) {
                        _options.SetNumber(e->name, v);
                    }
                    break;
                }
                // With a range this is a slider. Without one it is a number box stepping by 1 or
                // 10, where typed text counts only on Enter, so typing 120 does not set 1 and 12
                // on the way.
                case DebugEntryKind::Int: {
                    int v = int(e->getNumber());
                    if (e->IsReadOnly()) {
                        ImGui::LabelText(label, "%d", v);
                    } else if (e->hasRange ? ImGui::SliderInt(label, &v, int(e->min), int(e->max))
                                           : ImGui::InputInt(label, &v, 1, 10,
                                                             ImGuiInputTextFlags_EnterReturnsTrue)) {
                        _options.SetNumber(e->name, v);
                    }
                    break;
                }
                case DebugEntryKind::Bool: {
                    // An entry without a getter reads as off.
                    bool v = e->getBool && e->getBool();
                    if (e->IsReadOnly())
                        ImGui::LabelText(label, "%s", v ? "on" : "off");
                    else if (ImGui::Checkbox(label, &v))
                        _options.SetBool(e->name, v);
                    break;
                }
                case DebugEntryKind::Enum: {
                    const std::string current = _options.ValueText(e->name);
                    if (e->IsReadOnly()) {
                        ImGui::LabelText(label, "%s", current.c_str());
                    } else if (ImGui::BeginCombo(label, current.c_str())) {
                        // Without a getter, -1 equals no index, so no row is highlighted.
                        const int selected = e->getEnum ? e->getEnum() : -1;
                        for (size_t i = 0; i < e->enumNames.size(); ++i)
                            if (ImGui::Selectable(e->enumNames[i].c_str(), int(i) == selected))
                                _options.SetEnum(e->name, int(i));
                        // Due only when BeginCombo returned true, unlike End for the window.
                        ImGui::EndCombo();
                    }
                    break;
                }
                case DebugEntryKind::Value:
                    ImGui::LabelText(label, "%s", _options.ValueText(e->name).c_str());
                    break;
                case DebugEntryKind::Button:
                    // The negative width stretches the button to the right edge; zero height means
                    // the default.
                    if (ImGui::Button(label, ImVec2(-1, 0))) _options.Invoke(e->name);
                    break;
            }
            // Pairs with PushID, so the cases above must leave by break, not by continue or
            // return.
            ImGui::PopID();
        }
    }
    ImGui::End();
}

}  // namespace engine::ui

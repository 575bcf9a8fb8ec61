#pragma once
// The entries of the in-game debug panel: properties (numbers with a range, switches, choices,
// read-only values) and methods (buttons) of an options object, each with a category and a
// display name. Plain C++: the panel (DebugPanel) draws it, tests drive it directly.
//
// Numbers written through SetNumber are clamped to the entry's range (inclusive) and integers
// rounded; an entry without a setter is read-only. Categories keep the order in which they were
// first used, entries the order in which they were added. Names are unique (a second entry with
// a name already used is refused with a log line). Main thread only.

#include "engine/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class DebugEntryKind { Float, Int, Bool, Enum, Value, Button };

struct DebugEntry {
    std::string name;
    std::string category;
    std::string label;  // empty: the panel shows the name
    DebugEntryKind kind = DebugEntryKind::Value;
    bool hasRange = false;
    double min = 0, max = 0;
    std::function<double()> getNumber;
    std::function<void(double)> setNumber;
    std::function<bool()> getBool;
    std::function<void(bool)> setBool;
    std::vector<std::string> enumNames;
    std::function<int()> getEnum;
    std::function<void(int)> setEnum;
    std::function<std::string()> getText;
    std::function<void()> invoke;

    const std::string& DisplayName() const { return label.empty() ? name : label; }
    bool IsReadOnly() const;
};

class DebugOptions {
public:
    struct Category {
        std::string name;
        std::vector<const DebugEntry*> entries;
        /// Shown unfolded when the panel first draws it.
        bool startsOpen = true;
    };

    DebugOptions& AddFloat(std::string name, std::string category, std::string label, float min, float max,
                           std::function<float()> get, std::function<void(float)> set);
    DebugOptions& AddInt(std::string name, std::string category, std::string label, int min, int max,
                         std::function<int()> get, std::function<void(int)> set);
    /// An integer without a range (set empty: read-only).
    DebugOptions& AddUnboundedInt(std::string name, std::string category, std::string label,
                                  std::function<int()> get, std::function<void(int)> set);
    DebugOptions& AddBool(std::string name, std::string category, std::string label,
                          std::function<bool()> get, std::function<void(bool)> set);
    /// A choice among names (by index); shown read-only when set is empty.
    DebugOptions& AddEnum(std::string name, std::string category, std::string label,
                          std::vector<std::string> names, std::function<int()> get,
                          std::function<void(int)> set = {});
    /// A read-only value shown as text.
    DebugOptions& AddValue(std::string name, std::string category, std::string label,
                           std::function<std::string()> get);
    DebugOptions& AddButton(std::string name, std::string category, std::string label,
                            std::function<void()> invoke);

    /// The category is shown folded until it is opened (a long list of buttons, say).
    void StartClosed(std::string category) { _closedCategories.push_back(std::move(category)); }

    const std::vector<DebugEntry>& Entries() const { return _entries; }
    const DebugEntry* Find(std::string_view name) const;
    std::vector<Category> Categories() const;

    /// Writes a number entry (clamped, integers rounded). false: no such entry, not a number or
    /// read-only.
    bool SetNumber(std::string_view name, double value);
    std::optional<double> GetNumber(std::string_view name) const;
    bool SetBool(std::string_view name, bool value);
    std::optional<bool> GetBool(std::string_view name) const;
    /// false also for an index outside the names.
    bool SetEnum(std::string_view name, int index);
    /// Presses a button entry; false when there is none of that name.
    bool Invoke(std::string_view name);
    /// The current value as the panel shows it ("1.25", "on", "Kitchen", ...); empty for buttons.
    std::string ValueText(std::string_view name) const;

    /// (property name) Raised by OnPropertyChanged, for a panel that wants to know.
    Event<std::string_view> PropertyChanged;
    void OnPropertyChanged(std::string_view property) { PropertyChanged.Invoke(property); }

private:
    DebugOptions& Add(DebugEntry entry);
    DebugEntry* FindMutable(std::string_view name);
    std::vector<DebugEntry> _entries;
    std::vector<std::string> _closedCategories;
};

/// A small set of entries of every kind, with their own values, to try the panel with.
void AddSampleDebugOptions(DebugOptions& options);

}  // namespace engine::ui

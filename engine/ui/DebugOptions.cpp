/*
 * Keeps a list of named debug entries that can be read, changed and pressed through stored
 * functions. The typed Add functions wrap their getters and setters into one DebugEntry form, with
 * floats and ints sharing a pair that works in double, and end in Add. The Set, Get and Invoke
 * functions look an entry up by name, test that it can do what is asked and call its function,
 * answering false or nullopt when it cannot. No values are cached: each read calls the getter
 * again.
 */
#include "engine/ui/DebugOptions.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace engine::ui {

// An entry can be changed when the setter for its kind is filled, so leaving the setter out makes
// it read-only. A button counts as changeable even without a function to invoke.
bool DebugEntry::IsReadOnly() const {
    switch (kind) {
        case DebugEntryKind::Float:
        case DebugEntryKind::Int:
            return !setNumber;
        case DebugEntryKind::Bool:
            return !setBool;
        case DebugEntryKind::Enum:
            return !setEnum;
        case DebugEntryKind::Value:
            return true;
        case DebugEntryKind::Button:
            return false;
    }
    // Reached if kind holds a value outside the enumerators.
    return true;
}

namespace {
DebugEntry Entry(std::string name, std::string category, std::string label) {
    DebugEntry e;
    e.name = std::move(name);
    e.category = std::move(category);
    e.label = std::move(label);
    return e;
}
}  // namespace

DebugOptions& DebugOptions::Add(DebugEntry entry) {
    // The name is the lookup key, so a second entry with the same name could not be reached
    // through Find. The first stays and the call chain goes on.
    if (Find(entry.name)) {
        Log::Warning("debug options: an entry named '{}' is already there; the second is left out",
                     entry.name);
        return *this;
    }
    _entries.push_back(std::move(entry));
    return *this;
}

DebugOptions& DebugOptions::AddFloat(std::string name, std::string category, std::string label, float min,
                                     float max, std::function<float()> get, std::function<void(float)> set) {
    DebugEntry e = Entry(std::move(name), std::move(category), std::move(label));
    e.kind = DebugEntryKind::Float;
    e.hasRange = true;
    // Puts swapped bounds in order, because std::clamp in SetNumber is undefined when min is above
    // max.
    e.min = std::min(min, max);
    e.max = std::max(min, max);
    e.getNumber = [get = std::move(get)] { return get ? double(get()) : 0.0; };
    // Wrapped just when a setter is given: a lambda around an empty function would make the entry
    // look writable and throw when called.
    if (set) e.setNumber = [set = std::move(set)](double v) { set(float(v)); };
    return Add(std::move(e));
}

DebugOptions& DebugOptions::AddInt(std::string name, std::string category, std::string label, int min,
                                   int max, std::function<int()> get, std::function<void(int)> set) {
    // The name is copied, not moved, because the lookup below still needs it.
    AddUnboundedInt(name, std::move(category), std::move(label), std::move(get), std::move(set));
    if (DebugEntry* e = FindMutable(name); e && !e->hasRange) {
        e->hasRange = true;
        e->min = std::min(min, max);
        e->max = std::max(min, max);
    }
    return *this;
}

DebugOptions& DebugOptions::AddUnboundedInt(std::string name, std::string category, std::string label,
                                            std::function<int()> get, std::function<void(int)> set) {
    DebugEntry e = Entry(std::move(name), std::move(category), std::move(label));
    e.kind = DebugEntryKind::Int;
    e.getNumber = [get = std::move(get)] { return get ? double(get()) : 0.0; };
    // Values that come through SetNumber are already rounded, so the cast drops no fraction.
    if (set) e.setNumber = [set = std::move(set)](double v) { set(int(v)); };
    return Add(std::move(e));
}

DebugOptions& DebugOptions::AddBool(std::string name, std::string category, std::string label,
                                    std::function<bool()> get, std::function<void(bool)> set) {
    DebugEntry e = Entry(std::move(name), std::move(category), std::move(label));
    e.kind = DebugEntryKind::Bool;
    // Stored as given; GetBool, SetBool and ValueText test for an empty function themselves.
    e.getBool = std::move(get);
    e.setBool = std::move(set);
    return Add(std::move(e));
}

DebugOptions& DebugOptions::AddEnum(std::string name, std::string category, std::string label,
                                    std::vector<std::string> names, std::function<int()> get,
                                    std::function<void(int)> set) {
    DebugEntry e = Entry(std::move(name), std::move(category), std::move(label));
    e.kind = DebugEntryKind::Enum;
    // The getter and setter deal in indices into this list.
    e.enumNames = std::move(names);
    e.getEnum = std::move(get);
    e.setEnum = std::move(set);
    return Add(std::move(e));
}

DebugOptions& DebugOptions::AddValue(std::string name, std::string category, std::string label,
                                     std::function<std::string()> get) {
    DebugEntry e = Entry(std::move(name), std::move(category), std::move(label));
    e.kind = DebugEntryKind::Value;
    e.getText = std::move(get);
    return Add(std::move(e));
}

DebugOptions& DebugOptions::AddButton(std::string name, std::string category, std::string label,
                                      std::function<void()> invoke) {
    DebugEntry e = Entry(std::move(name), std::move(category), std::move(label));
    e.kind = DebugEntryKind::Button;
    e.invoke = std::move(invoke);
    return Add(std::move(e));
}

const DebugEntry* DebugOptions::Find(std::string_view name) const {
    for (auto& e : _entries)
        if (e.name == name) return &e;
    return nullptr;
}

DebugEntry* DebugOptions::FindMutable(std::string_view name) {
    // Shares the const search. Casting const away is allowed because this function is non-const,
    // so the entry found is not a const object.
    return const_cast<DebugEntry*>(Find(name));
}

std::vector<DebugOptions::Category> DebugOptions::Categories() const {
    std::vector<Category> out;
    // Categories come in the order of their first entry, and entries keep their order within one:
    // entries in A, B, A give A with two entries, then B with one.
    for (auto& e : _entries) {
        auto it =
            std::find_if(out.begin(), out.end(), [&](const Category& c) { return c.name == e.category; });
        if (it == out.end()) {
            // A category counts as open unless its name was recorded as closed, so a new one
            // starts open.
            const bool closed = std::find(_closedCategories.begin(), _closedCategories.end(), e.category) !=
                                _closedCategories.end();
            out.push_back({e.category, {}, !closed});
            // push_back may have moved the elements, so the iterator is taken anew.
            it = out.end() - 1;
        }
        // Points at the stored entry rather than a copy, so the result must not outlive it.
        it->entries.push_back(&e);
    }
    return out;
}

bool DebugOptions::SetNumber(std::string_view name, double value) {
    DebugEntry* e = FindMutable(name);
    if (!e || (e->kind != DebugEntryKind::Float && e->kind != DebugEntryKind::Int) || !e->setNumber)
        return false;
    // NaN would get through std::clamp unchanged, and neither it nor infinity has an int value.
    if (!std::isfinite(value)) return false;
    // Rounded before clamping: with a range of 1 to 5, 2.6 becomes 3, and 7.4 becomes 7 and then
    // 5.
    if (e->kind == DebugEntryKind::Int) value = std::round(value);
    if (e->hasRange) value = std::clamp(value, e->min, e->max);
    e->setNumber(value);
    return true;
}

std::optional<double> DebugOptions::GetNumber(std::string_view name) const {
    const DebugEntry* e = Find(name);
    if (!e || !e->getNumber) return std::nullopt;
    return e->getNumber();
}

bool DebugOptions::SetBool(std::string_view name, bool value) {
    DebugEntry* e = FindMutable(name);
    if (!e || e->kind != DebugEntryKind::Bool || !e->setBool) return false;
    e->setBool(value);
    return true;
}

std::optional<bool> DebugOptions::GetBool(std::string_view name) const {
    const DebugEntry* e = Find(name);
    if (!e || e->kind != DebugEntryKind::Bool || !e->getBool) return std::nullopt;
    return e->getBool();
}

bool DebugOptions::SetEnum(std::string_view name, int index) {
    DebugEntry* e = FindMutable(name);
    if (!e || e->kind != DebugEntryKind::Enum || !e->setEnum) return false;
    // Refused rather than clamped as numbers are: with three names, index 3 returns false and the
    // setter is not called.
    if (index < 0 || size_t(index) >= e->enumNames.size()) return false;
    e->setEnum(index);
    return true;
}

bool DebugOptions::Invoke(std::string_view name) {
    DebugEntry* e = FindMutable(name);
    if (!e || e->kind != DebugEntryKind::Button) return false;
    // A button without a function still gives true: the result tells that the button was found,
    // not that something ran.
    if (e->invoke) e->invoke();
    return true;
}

std::string DebugOptions::ValueText(std::string_view name) const {
    const DebugEntry* e = Find(name);
    if (!e) return {};
    switch (e->kind) {
        case DebugEntryKind::Float:
            // Three significant digits: 2.5 stays 2.5 and 0.12345 shows as 0.123.
            return fmt::format("{:.3g}", e->getNumber());
        case DebugEntryKind::Int:
            return fmt::format("{}", int64_t(e->getNumber()));
        case DebugEntryKind::Bool:
            return e->getBool && e->getBool() ? "on" : "off";
        case DebugEntryKind::Enum: {
            // A missing getter gives -1, and an index without a name is shown as the number
            // itself.
            const int i = e->getEnum ? e->getEnum() : -1;
            return i >= 0 && size_t(i) < e->enumNames.size() ? e->enumNames[size_t(i)] : fmt::format("{}", i);
        }
        case DebugEntryKind::Value:
            return e->getText ? e->getText() : std::string();
        case DebugEntryKind::Button:
            return {};
    }
    return {};
}

// A second call on the same object adds nothing, as Add refuses the repeated names with a warning
// for each.
void AddSampleDebugOptions(DebugOptions& options) {
    struct Values {
        float speed = 2.5f;
        int lives = 3;
        int level = 0;
        bool sound = true;
        // An index into the names given below, so 1 shows as Kitchen.
        int room = 1;
        int presses = 0;
    };
    // Static because the lambdas below are kept after this call returns; they use it without a
    // capture. All DebugOptions objects filled here share this one set of values.
    static Values v;
    options
        .AddFloat(
            "Speed", "Sample Tuning", "Hop Speed", 0.5f, 10.0f, [] { return v.speed; },
            [](float x) { v.speed = x; })
        .AddInt(
            "Lives", "Sample Tuning", "Lives Count", 1, 5, [] { return v.lives; }, [](int x) { v.lives = x; })
        .AddUnboundedInt(
            "Level", "Sample Tuning", "", [] { return v.level; }, [](int x) { v.level = x; })
        .AddBool(
            "Sound", "Sample Switches", "", [] { return v.sound; }, [](bool x) { v.sound = x; })
        .AddEnum("Room", "Sample Switches", "Current Room", {"Bathroom", "Kitchen", "Garage"},
                 [] { return v.room; })
        .AddValue("Presses", "Sample Switches", "", [] { return fmt::format("{}", v.presses); })
        .AddButton("AddLife", "Sample Actions", "",
                   [] {
                       // Capped here at the upper bound of Lives, since this path does not go
                       // through SetNumber and its clamp.
                       v.lives = std::min(5, v.lives + 1);
                       ++v.presses;
                   })
        .AddButton("Reset", "Sample Actions", "", [] { v = Values{}; });
}

}  // namespace engine::ui

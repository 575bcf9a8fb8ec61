#pragma once
// One description of every component type: its name, how to create it, and its fields.
// Loading templates, copying them, the authoring tools and the debug tools all read this table.
//
//   void RegisterMyComponents(ComponentRegistry& r) {
//       r.Register<Spinner>("Spinner")
//           .Field("speed", &Spinner::speed)          // numbers, bools, texts, vectors, colours
//           .Field("mode", &Spinner::mode)            // enumerations (RegisterEnum first)
//           .Field("door", &Spinner::door)            // Ref<GameObject>: a path in the template
//           .Field("hinge", &Spinner::hinge)          // Ref<SomeComponent>: path to its object
//           .Field("shard", &Spinner::shardTemplate); // TemplateRef: another template by file
//   }
//
// Registration is explicit (no static initialisers), so nothing is lost by the linker.

#include "engine/core/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

/// Sets one parsed field value on a fresh copy, resolving references against the copy.
using FieldApplier = std::function<void(Component&, const ResolveContext&)>;

struct FieldInfo {
    std::string name;
    std::string
        kind;  // "float", "int", "bool", "string", "vec3", "enum", "ref", "template", "list<...>", ...
    /// Parses a JSON value; on failure returns an empty applier and sets error.
    std::function<FieldApplier(const nlohmann::json&, std::string& error)> parse;
    /// The current value as JSON (references as their object's name).
    std::function<nlohmann::json(const Component&)> get;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view field) const {
        for (auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

template <typename T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : _type(type) {}

    template <typename F>
    ComponentTypeBuilder& Field(std::string name, F T::*member) {
        using Codec = FieldCodec<F>;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = Codec::Kind();
        info.parse = [member](const nlohmann::json& j, std::string& error) -> FieldApplier {
            typename Codec::Stored stored{};
            if (!Codec::Parse(j, stored, error)) return {};
            return [member, stored](Component& c, const ResolveContext& ctx) {
                Codec::Apply(stored, static_cast<T&>(c).*member, ctx);
            };
        };
        info.get = [member](const Component& c) { return Codec::ToJson(static_cast<const T&>(c).*member); };
        _type.fields.push_back(std::move(info));
        return *this;
    }

private:
    ComponentType& _type;
};

class ComponentRegistry {
public:
    /// The process-wide table.
    static ComponentRegistry& Get();

    /// Registers (or re-registers, for tests) a type under a name.
    template <typename T>
    ComponentTypeBuilder<T> Register(std::string name) {
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->type = typeid(T);
        type->create = [] { return std::make_unique<T>(); };
        ComponentType& ref = Add(std::move(type));
        return ComponentTypeBuilder<T>(ref);
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByType(std::type_index type) const;
    std::vector<const ComponentType*> All() const;

private:
    ComponentType& Add(std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> _types;
    std::unordered_map<std::string, ComponentType*> _byName;
    std::unordered_map<std::type_index, ComponentType*> _byType;
};

}  // namespace engine

// Live components grouped by the interface (or type) they were asked for, so "every component
// implementing X" costs what it returns instead of a scan of the whole world.
//
// A group is made the first time a type is asked for (one scan) and kept up to date from then
// on: every added component is tested against the few groups that exist, every removed one
// leaves them. Members are kept in the order they joined.
#pragma once

#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class InterfaceIndex {
public:
    struct Member {
        Component* component;
        void* cast;  // the component as the group's type
    };

    template <class T>
    const std::vector<Member>* Find() const {
        auto it = groups_.find(std::type_index(typeid(T)));
        return it == groups_.end() ? nullptr : &it->second->members;
    }

    // Makes the group of T and fills it from `all` (every live component, in order).
    template <class T, class Range>
    const std::vector<Member>& Make(const Range& all) {
        auto group = std::make_unique<Group<T>>();
        for (Component* c : all) group->TryAdd(c);
        auto& members = group->members;
        groups_[std::type_index(typeid(T))] = std::move(group);
        return members;
    }

    void Add(Component& c) {
        for (auto& [type, group] : groups_) group->TryAdd(&c);
    }
    void Remove(Component& c) {
        for (auto& [type, group] : groups_) {
            auto& m = group->members;
            auto it = std::find_if(m.begin(), m.end(), [&](const Member& e) { return e.component == &c; });
            if (it != m.end()) m.erase(it);
        }
    }
    size_t groupCount() const { return groups_.size(); }

private:
    struct GroupBase {
        virtual ~GroupBase() = default;
        virtual void TryAdd(Component* c) = 0;
        std::vector<Member> members;
    };
    template <class T>
    struct Group : GroupBase {
        void TryAdd(Component* c) override {
            if (auto* t = dynamic_cast<T*>(c)) members.push_back({c, static_cast<void*>(t)});
        }
    };
    std::unordered_map<std::type_index, std::unique_ptr<GroupBase>> groups_;
};

}  // namespace engine

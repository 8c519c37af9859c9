#pragma once
// A list of effect settings (at most one of each type) that a Volume applies.
// JSON: {"components": [{"type": "SomeEffect", "active": true, "strength": {"override": true, "value": 0.5}}]}
#include <memory>
#include <string>
#include <vector>

#include "engine/pipeline/VolumeComponent.h"

namespace engine {

class VolumeProfile {
public:
    static std::shared_ptr<VolumeProfile> FromJson(const json::Value& v, const std::string& source);

    template <class T> T* Add() {
        if (T* existing = Get<T>()) return existing;
        auto c = std::make_unique<T>();
        T* raw = c.get();
        components_.push_back(std::move(c));
        return raw;
    }
    template <class T> T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> bool TryGet(T*& out) const { return (out = Get<T>()) != nullptr; }
    VolumeComponent* Find(std::string_view typeName) const;
    bool Add(std::unique_ptr<VolumeComponent> c);
    const std::vector<std::unique_ptr<VolumeComponent>>& Components() const { return components_; }

private:
    std::vector<std::unique_ptr<VolumeComponent>> components_;
};

}  // namespace engine

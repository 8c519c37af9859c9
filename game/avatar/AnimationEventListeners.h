#pragma once
// The listeners of a body's animation events ("fight", "dead", "farm", ...), by handle so a
// listener can leave again. A listener may add or remove listeners while it is called.
#include <functional>
#include <string>
#include <vector>

namespace Marova {

class AnimationEventListeners {
public:
    using Listener = std::function<void(const std::string&)>;

    int Add(Listener listener) {
        const int h = nextHandle_++;
        entries_.push_back({h, std::move(listener)});
        return h;
    }
    void Remove(int handle) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->handle == handle) {
                entries_.erase(it);
                return;
            }
    }
    bool Empty() const { return entries_.empty(); }
    void Raise(const std::string& name) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            Listener fn = entries_[i].fn;  // a copy: the call may change the list
            if (fn) fn(name);
        }
    }

private:
    struct Entry {
        int handle;
        Listener fn;
    };
    std::vector<Entry> entries_;
    int nextHandle_ = 1;
};

}  // namespace Marova

#pragma once
// A list of listeners (a button's onClick, a slider's onValueChanged). AddListener returns a
// handle for RemoveListener; listeners may add or remove listeners while the event runs.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        int id = ++nextId_;
        entries_.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e.id == id) e.id = 0;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.id = 0;
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& e : entries_) n += e.id != 0;
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        // Listeners added during the call wait for the next Invoke.
        std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n && i < entries_.size(); ++i)
            if (entries_[i].id != 0) {
                // Held while it runs: the listener may remove itself (and the vector may move).
                std::shared_ptr<Listener> fn = entries_[i].fn;
                (*fn)(args...);
            }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> entries_;
    int nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine

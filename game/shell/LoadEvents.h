#pragma once
// The data-table store and the dictionary report reads through one callback each; these events
// put those reports on the event bus (queued), so a procedure can listen while it runs and tell
// its own requests apart by their user data.
#include <string>

#include "framework/event/GameEventArgs.h"

namespace framework {
class DataTableManager;
class EventManager;
class Localization;
}  // namespace framework

namespace Marova {

class LoadDataTableSuccessEventArgs : public framework::EventArgs<LoadDataTableSuccessEventArgs> {
public:
    std::string dataTableAssetName;
    float duration = 0;
    void* userData = nullptr;
    void Clear() override {
        dataTableAssetName.clear();
        duration = 0;
        userData = nullptr;
    }
};

class LoadDataTableFailureEventArgs : public framework::EventArgs<LoadDataTableFailureEventArgs> {
public:
    std::string dataTableAssetName;
    std::string errorMessage;
    void* userData = nullptr;
    void Clear() override {
        dataTableAssetName.clear();
        errorMessage.clear();
        userData = nullptr;
    }
};

class LoadDictionarySuccessEventArgs : public framework::EventArgs<LoadDictionarySuccessEventArgs> {
public:
    std::string dictionaryAssetName;
    float duration = 0;
    void* userData = nullptr;
    void Clear() override {
        dictionaryAssetName.clear();
        duration = 0;
        userData = nullptr;
    }
};

class LoadDictionaryFailureEventArgs : public framework::EventArgs<LoadDictionaryFailureEventArgs> {
public:
    std::string dictionaryAssetName;
    std::string errorMessage;
    void* userData = nullptr;
    void Clear() override {
        dictionaryAssetName.clear();
        errorMessage.clear();
        userData = nullptr;
    }
};

// Points the store's and the dictionary's callbacks at the bus (replacing any set before).
void BridgeLoadEvents(framework::DataTableManager& tables, framework::Localization& dictionary,
                      framework::EventManager& events);

}  // namespace Marova

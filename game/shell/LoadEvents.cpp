/*
 * Installs success and failure callbacks on the data-table store and the dictionary; each copies
 * its report into an acquired event and fires it with a null sender. The user data of the request
 * travels along unchanged, which is what lets a listener recognise its own loads.
 */
#include "game/shell/LoadEvents.h"

#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/localization/Localization.h"

namespace Marova {

void BridgeLoadEvents(framework::DataTableManager& tables, framework::Localization& dictionary,
                      framework::EventManager& events) {
    // The lambdas keep this pointer, not the bus itself, so the event manager must live as long as
    // the callbacks can run.
    framework::EventManager* bus = &events;
    tables.SetLoadSuccessCallback([bus](const std::string& asset, float duration, void* userData) {
        auto* e = LoadDataTableSuccessEventArgs::Acquire();
        e->dataTableAssetName = asset;
        e->duration = duration;
        e->userData = userData;
        bus->Fire(nullptr, e);
    });
    tables.SetLoadFailureCallback([bus](const std::string& asset, const std::string& error, void* userData) {
        auto* e = LoadDataTableFailureEventArgs::Acquire();
        e->dataTableAssetName = asset;
        e->errorMessage = error;
        e->userData = userData;
        bus->Fire(nullptr, e);
    });
    dictionary.SetReadDataSuccessCallback([bus](const std::string& asset, float duration, void* userData) {
        auto* e = LoadDictionarySuccessEventArgs::Acquire();
        e->dictionaryAssetName = asset;
        e->duration = duration;
        e->userData = userData;
        bus->Fire(nullptr, e);
    });
    dictionary.SetReadDataFailureCallback([bus](const std::string& asset, const std::string& error, void* userData) {
        auto* e = LoadDictionaryFailureEventArgs::Acquire();
        e->dictionaryAssetName = asset;
        e->errorMessage = error;
        e->userData = userData;
        bus->Fire(nullptr, e);
    });
}

}  // namespace Marova

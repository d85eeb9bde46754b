#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lekhora::host {
class DatabaseService;
class UrlOpener;
class WindowServices;
} // namespace lekhora::host

namespace lekhora::storage {
class KeyValueStore;
class ResultsDatabase;
} // namespace lekhora::storage

namespace lekhora::shell {

class ContentFeed;

// The services every screen can reach through its ScreenContext. The application creates them
// once and they live for the whole run; a screen keeps only pointers.
//
// The common ones are named members. A subsystem adds its own service (a catalogue, a speech
// engine, …) without touching this file:
//     services.own(std::make_unique<typing::PresetCatalogue>());   // services keeps it alive
//     services.provide(&someLongLivedObject);                        // owned elsewhere
//     auto* catalogue = services.get<typing::PresetCatalogue>();     // nullptr when absent
class Services {
public:
    host::DatabaseService* database = nullptr;
    storage::ResultsDatabase* results = nullptr;   // attempts and recordings (results.db)
    storage::KeyValueStore* preferences = nullptr; // persisted preference store
    storage::KeyValueStore* session = nullptr;     // entries that last until the application exits
    ContentFeed* feed = nullptr;                   // rule keys for the gate and the lists
    host::WindowServices* window = nullptr;        // title, full screen
    host::UrlOpener* urlOpener = nullptr;          // system browser / mail / telephone

    Services() = default;
    ~Services()
    {
        // Later services may use earlier ones: release them newest first.
        while (!owned_.empty())
            owned_.pop_back();
    }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    template <class T>
    T* provide(T* service)
    {
        extra_[std::type_index(typeid(T))] = service;
        return service;
    }

    template <class T>
    T* own(std::unique_ptr<T> service)
    {
        T* raw = service.get();
        owned_.push_back(std::shared_ptr<void>(std::move(service)));
        return provide(raw);
    }

    template <class T>
    T* get() const
    {
        const auto it = extra_.find(std::type_index(typeid(T)));
        return it == extra_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> extra_;
    std::vector<std::shared_ptr<void>> owned_;
};

} // namespace lekhora::shell

#pragma once

// Host side of the plug-in entry (see plugin_entry.h): loads plug-in libraries and
// creates their commands. Header-only so that every host (the desktop program, the QGIS
// plug-in, tests) shares one loader and depends on nothing but libdl.

#include "host/api/plugin_entry.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavimo::host {

class PluginLibrary {
public:
    // Loads the library at path; throws HostError with dlerror()'s text when it cannot be
    // loaded or exports no usable entry.
    static std::shared_ptr<PluginLibrary> load(const std::string& path)
    {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = dlerror();
            throw HostError("Cannot load plug-in " + path + ": " + (error ? error : "unknown error"));
        }
        auto entryFunction = reinterpret_cast<TavimoPluginEntryFunction>(dlsym(handle, TAVIMO_PLUGIN_ENTRY_SYMBOL));
        const PluginEntry* entry = entryFunction ? entryFunction() : nullptr;
        if (!entry) {
            dlclose(handle);
            throw HostError(path + " is not a tavimo plug-in: it exports no " TAVIMO_PLUGIN_ENTRY_SYMBOL);
        }
        if (entry->abiVersion != kPluginAbiVersion) {
            // Read before dlclose: the entry lives in the library's memory.
            const int libraryVersion = entry->abiVersion;
            dlclose(handle);
            throw HostError(path + " was built for plug-in interface version " + std::to_string(libraryVersion) +
                            ", this host speaks version " + std::to_string(kPluginAbiVersion));
        }
        return std::shared_ptr<PluginLibrary>(new PluginLibrary(path, handle, entry));
    }

    ~PluginLibrary() { dlclose(m_handle); }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& path() const { return m_path; }
    const PluginEntry& entry() const { return *m_entry; }

    std::vector<PluginClassInfo> classes() const { return {m_entry->classes, m_entry->classes + m_entry->classCount}; }

    // A new instance by programmatic id or class id. The instance keeps the library
    // loaded. Throws HostError when the library has no such class.
    static std::shared_ptr<ICommand> create(const std::shared_ptr<PluginLibrary>& library,
                                            const std::string& progIdOrClassId)
    {
        ICommand* instance = library->m_entry->createInstance(progIdOrClassId.c_str());
        if (!instance) {
            throw HostError("The plug-in " + library->m_path + " has no class \"" + progIdOrClassId + "\"");
        }
        auto destroy = library->m_entry->destroyInstance;
        return std::shared_ptr<ICommand>(instance, [library, destroy](ICommand* command) { destroy(command); });
    }

private:
    PluginLibrary(std::string path, void* handle, const PluginEntry* entry)
        : m_path(std::move(path)),
          m_handle(handle),
          m_entry(entry)
    {
    }

    std::string m_path;
    void* m_handle;
    const PluginEntry* m_entry;
};

// Every *.so directly inside folder that is a tavimo plug-in, in name order. Libraries
// that fail to load are reported through failures (one description each) and skipped.
inline std::vector<std::shared_ptr<PluginLibrary>> loadPluginFolder(const std::string& folder,
                                                                    std::vector<std::string>* failures)
{
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.is_regular_file() && item.path().extension() == ".so") {
            paths.push_back(item.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<std::shared_ptr<PluginLibrary>> libraries;
    for (const auto& path : paths) {
        try {
            libraries.push_back(PluginLibrary::load(path));
        } catch (const std::exception& failure) {
            if (failures) {
                failures->push_back(failure.what());
            }
        }
    }
    return libraries;
}

} // namespace tavimo::host

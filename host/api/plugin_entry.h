#pragma once

// The plug-in entry: how a host finds and creates the commands of a plug-in library.
//
// It takes the place of COM self-registration and class creation. A plug-in library
// (libtavimo.so, or any other) exports one C function, tavimo_plugin_entry, that returns
// a table describing the library:
//
//   - classes / classCount: every creatable class, with its programmatic id
//     ("tavimo.clsTavimoRcCmd": library name, point, class name), a fixed class id and
//     type library id (GUIDs in registry form, "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"),
//     the category a host files it under ("Developer Samples") and its threading model
//     ("Apartment": the host calls it on its user-interface thread only).
//   - createInstance(id): a new instance of the class whose programmatic id or class id
//     equals id, or null when the library has no such class. The host owns the instance
//     and gives it back through destroyInstance (the library's own allocator frees it).
//
// A host dlopen()s every library in its plug-in folder(s), looks the entry up with
// dlsym(handle, TAVIMO_PLUGIN_ENTRY_SYMBOL), checks abiVersion, and keeps the library
// loaded for as long as any of its instances lives. plugin_loader.h wraps all of this.
//
// Everything runs in-process and on the host's user-interface thread; the host and the
// library share the C++ runtime and Qt, so the instance is a C++ object (ICommand).

#include "host/api/command.h"

#define TAVIMO_PLUGIN_ENTRY_SYMBOL "tavimo_plugin_entry"

namespace tavimo::host {

inline constexpr int kPluginAbiVersion = 1;

struct PluginClassInfo {
    const char* progId;         // "tavimo.clsTavimoRcCmd"
    const char* classId;        // fixed GUID of the library's own
    const char* typeLibraryId;  // fixed GUID of the library's own
    const char* category;       // "Developer Samples"
    const char* threadingModel; // "Apartment"
};

struct PluginEntry {
    int abiVersion; // kPluginAbiVersion
    const char* libraryName;
    const PluginClassInfo* classes;
    int classCount;
    ICommand* (*createInstance)(const char* progIdOrClassId);
    void (*destroyInstance)(ICommand* instance);
};

} // namespace tavimo::host

extern "C" {
using TavimoPluginEntryFunction = const tavimo::host::PluginEntry* (*)();
}

// Each plug-in library defines this in exactly one source file.
#define TAVIMO_DECLARE_PLUGIN_ENTRY()                                                                                  \
    extern "C" __attribute__((visibility("default"))) const tavimo::host::PluginEntry* tavimo_plugin_entry()

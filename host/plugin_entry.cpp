// The entry point of libtavimo.so: the one creatable class, the command "AHP".

#include "host/api/plugin_entry.h"
#include "host/clsTavimoRcCmd.h"

#include <cstring>

namespace tavimo::host {

namespace {

// createInstance compares with these same constants by hand, so a class added to this table also
// needs a branch there.
const PluginClassInfo kClasses[] = {
    {kTavimoRcCmdProgId, kTavimoRcCmdClassId, kTavimoTypeLibraryId, kTavimoRcCmdCategory, kTavimoRcCmdThreadingModel},
};

ICommand* createInstance(const char* progIdOrClassId)
{
    if (!progIdOrClassId) {
        return nullptr;
    }
    // Both spellings of the identity are accepted, compared byte for byte: a class id in lower
    // case or without its braces gives null.
    if (std::strcmp(progIdOrClassId, kTavimoRcCmdProgId) == 0 ||
        std::strcmp(progIdOrClassId, kTavimoRcCmdClassId) == 0) {
        return new clsTavimoRcCmd;
    }
    return nullptr;
}

void destroyInstance(ICommand* instance)
{
    // Pairs with the new in createInstance; a null instance does nothing.
    delete instance;
}

const PluginEntry kEntry{
    kPluginAbiVersion, "tavimo", kClasses, static_cast<int>(std::size(kClasses)), createInstance, destroyInstance,
};

} // namespace

} // namespace tavimo::host

TAVIMO_DECLARE_PLUGIN_ENTRY()
{
    return &tavimo::host::kEntry;
}

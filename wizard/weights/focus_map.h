#pragma once

#include "host/api/application.h"

#include <memory>

namespace tavimo::wizard {

// The map shown now in the application's active document, fetched anew on every call.
inline std::shared_ptr<host::IMap> focusMapOf(const std::shared_ptr<host::IApplication>& pApp)
{
    if (!pApp) {
        throw host::HostError("No application object: the dialog was shown without init.");
    }
    auto document = host::queryInterface<host::IMapDocument>(pApp->document(), "a map document");
    auto map = document->focusMap();
    if (!map) {
        throw host::HostError("The document has no focus map.");
    }
    return map;
}

} // namespace tavimo::wizard

/*
 * Keeps one provider in the Processing registry however many plug-ins ask for it, by counting the
 * calls under a mutex. Each successful registerProvider() needs one unregisterProvider().
 */
#include "qgis/processing/provider_registration.h"

#include "qgis/processing/tavimo_provider.h"

#include <qgsapplication.h>
#include <qgsprocessingregistry.h>

#include <mutex>

namespace tavimo::qgis::processing {
namespace {

std::mutex registrationMutex;
int registrations = 0;
// Not owned: the registry deletes the provider when it is removed.
TavimoProvider* registered = nullptr;

} // namespace

bool registerProvider()
{
    const std::lock_guard lock(registrationMutex);
    if (registrations == 0) {
        auto* provider = new TavimoProvider();
        // The registry owns the provider from here, and deletes it when it refuses it.
        if (!QgsApplication::processingRegistry()->addProvider(provider)) {
            // The count stays 0, so a later call tries again with a new provider.
            return false;
        }
        registered = provider;
    }
    ++registrations;
    return true;
}

void unregisterProvider()
{
    const std::lock_guard lock(registrationMutex);
    // With two registrations the first call leaves 1 and returns; the second reaches 0 and
    // removes. A surplus call stops at 0 instead of going negative.
    if (registrations == 0 || --registrations > 0) {
        return;
    }
    QgsApplication::processingRegistry()->removeProvider(registered);
    registered = nullptr;
}

} // namespace tavimo::qgis::processing

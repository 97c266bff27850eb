#pragma once

namespace tavimo::qgis::processing {

// Adds the tavimo provider to QGIS's Processing registry. Both the C++ plug-in (in the
// desktop) and the small Python plug-in (wherever Python plug-ins load, qgis_process
// among them) call it, so it counts: the provider is added by the first call and removed
// by the last matching unregisterProvider(). Returns false when the registry refused it.
bool registerProvider();
void unregisterProvider();

} // namespace tavimo::qgis::processing

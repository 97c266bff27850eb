// Map documents (.tmap) as the desktop host opens them.

#include "app/map_document_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        tavimo::app::parseMapDocument(text, "/study/map.tmap");
    } catch (const tavimo::app::MapDocumentError&) {
    }
    return 0;
}

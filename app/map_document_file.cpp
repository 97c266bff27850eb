/*
 * Turns the JSON text of a map document into MapDocumentContents and back. Reading goes from the
 * file's text through strict JSON parsing and a version check to one LayerRecord for each entry of
 * "layers"; a value that is refused ends the reading with a MapDocumentError that says where it
 * stands. Writing builds the whole text in memory before it touches the disk, then commits it
 * through a staged file. Both directions share one rule for sources: relative to the document's
 * folder in the text where possible, resolved against that folder in memory. No document state is
 * kept between calls.
 */
#include "app/map_document_file.h"

#include "app/translated_text.h"
#include <nlohmann/json.hpp>

#include "analysis/criterion_fields.h"
#include "files/staged_file.h"
#include "input/printable_text.h"
#include "input/strict_json.h"
#include "input/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <regex>
#include <system_error>

namespace tavimo::app {

namespace {

using nlohmann::json;

// A message in the user's language, its words filled in.
std::string said(const char* text, std::initializer_list<std::string> words = {})
{
    // This context has to be the same string as in the QT_TRANSLATE_NOOP marks of the callers,
    // because Qt files a translation under its context and source text.
    return translatedText("tavimo::app::MapDocumentFile", text, words);
}

// GDAL's connection strings and virtual file systems ("PG:dbname=x", "/vsizip/...",
// "https://...") are not paths in a folder: they are stored and opened as written.
bool isPlainPath(const std::string& source)
{
    // At least two characters must stand before the colon, so "PG:dbname=x" is a connection while
    // the drive letter of "C:/maps/dem.tif" still counts as a path.
    static const std::regex connection("^[A-Za-z][A-Za-z0-9_+.-]+:");
    // An empty source is not a path either; otherwise resolving it would turn it into the
    // document's folder.
    return !source.empty() && source.rfind("/vsi", 0) != 0 && !std::regex_search(source, connection);
}

std::string colorText(host::RgbColor color)
{
    // Exactly room for "#", six hex digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red, color.green, color.blue);
    return text;
}

host::RgbColor parseColor(const std::string& text, const std::string& where)
{
    // The whole pattern is checked before any digit is converted, so the substr and stoi calls
    // below always get two hex digits.
    static const std::regex pattern("^#[0-9a-fA-F]{6}$");
    if (!std::regex_match(text, pattern)) {
        throw MapDocumentError(
            said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "%1: a colour is written \"#rrggbb\", not \"%2\"."),
                 {where, input::echoed(text)}));
    }
    // Reads the two digits that start at the given position: "#ff8000" gives 255 at 1, 128 at 3
    // and 0 at 5.
    const auto channel = [&](int at) {
        return static_cast<std::uint8_t>(std::stoi(text.substr(static_cast<std::size_t>(at), 2), nullptr, 16));
    };
    return {channel(1), channel(3), channel(5)};
}

// Returns a reference into object, so object must outlive its use. A missing member is an error
// here; optional members are looked up with find or contains by the callers instead.
const json& member(const json& object, const char* name, const std::string& where)
{
    const auto found = object.find(name);
    if (found == object.end()) {
        throw MapDocumentError(
            said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "%1 has no \"%2\"."), {where, name}));
    }
    return *found;
}

std::string stringMember(const json& object, const char* name, const std::string& where)
{
    const json& value = member(object, name, where);
    if (!value.is_string()) {
        throw MapDocumentError(
            said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "%1: \"%2\" must be a text."), {where, name}));
    }
    return value.get<std::string>();
}

// Compared before narrowing to int, so that 4294967297 is not taken for 1.
bool isWholeNumberIn(const json& value, std::int64_t lowest, std::int64_t highest)
{
    // The parser keeps whole numbers from 0 up as unsigned. The upper bound is tested first, so
    // the cast to a signed number on the right cannot overflow; highest itself must not be
    // negative, as its cast would make it huge.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest) &&
               static_cast<std::int64_t>(value.get<std::uint64_t>()) >= lowest;
    }
    // Negative whole numbers come here. A number written with a fraction, even 1.0, is a
    // floating-point value to the parser and is refused.
    return value.is_number_integer() && value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest;
}

// Starts from the defaults of RendererSettings and overwrites only what the document gives. A
// layer without "renderer" therefore gets the default kind with no outline colour, and a ramp
// without details gets band 0 from red to green.
RendererSettings readRenderer(const json& layer, const std::string& where)
{
    RendererSettings settings;
    const auto found = layer.find("renderer");
    if (found == layer.end()) {
        return settings;
    }
    if (!found->is_object()) {
        throw MapDocumentError(said(
            QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "%1: \"renderer\" must be an object with a \"kind\"."),
            {where}));
    }
    const std::string kind = stringMember(*found, "kind", where + ", renderer");
    if (kind == "default") {
        if (found->contains("color")) {
            settings.outlineColor = parseColor(stringMember(*found, "color", where), where);
        }
        return settings;
    }
    if (kind != "stretchedColorRamp") {
        throw MapDocumentError(
            said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile",
                                   "%1: unknown renderer kind \"%2\" (known: \"default\", \"stretchedColorRamp\")."),
                 {where, input::echoed(kind)}));
    }
    settings.kind = RendererSettings::Kind::StretchedColorRamp;
    if (const auto band = found->find("band"); band != found->end()) {
        // The upper limit is that of int, so the conversion below cannot lose digits.
        if (!isWholeNumberIn(*band, 0, std::numeric_limits<int>::max())) {
            throw MapDocumentError(said(
                QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "%1: \"band\" must be a whole number from 0 up."),
                {where}));
        }
        settings.band = band->get<int>();
    }
    if (found->contains("fromColor")) {
        settings.fromColor = parseColor(stringMember(*found, "fromColor", where), where);
    }
    if (found->contains("toColor")) {
        settings.toColor = parseColor(stringMember(*found, "toColor", where), where);
    }
    return settings;
}

// Four finite numbers, the west, south, east and north edges, east of west and north of
// south.
host::Envelope readExtent(const json& extent, const std::string& where)
{
    // The tests run from left to right: the elements are looked at only once extent is known to be
    // a list of four.
    const bool numbers = extent.is_array() && extent.size() == 4 &&
                         std::all_of(extent.begin(), extent.end(), [](const json& edge) {
                             return edge.is_number() && std::isfinite(edge.get<double>());
                         });
    // Indexing is reached only when the four numbers are known to be there. Equal edges are
    // refused too, so an extent that is read has a width and a height above zero.
    if (!numbers || !(extent[0].get<double>() < extent[2].get<double>()) ||
        !(extent[1].get<double>() < extent[3].get<double>())) {
        throw MapDocumentError(said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile",
                                                      "%1: \"extent\" must be four numbers [xMin, yMin, xMax, yMax] "
                                                      "with xMin below xMax and yMin below yMax."),
                                    {where}));
    }
    return {extent[0].get<double>(), extent[1].get<double>(), extent[2].get<double>(), extent[3].get<double>()};
}

// How a criterion layer was made, its paths resolved from the document's folder.
host::CriterionPreparation readPreparation(const json& layer, const std::string& where,
                                           const std::filesystem::path& folder)
{
    // Without "prepared" the fields stay empty, which is also how writeMapDocumentFile knows to
    // leave the member out again.
    const auto found = layer.find("prepared");
    if (found == layer.end()) {
        return {};
    }
    const std::string place = where + ", \"prepared\"";
    if (!found->is_object()) {
        throw MapDocumentError(said(
            QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "%1 must be an object with \"criterion\" and \"grid\"."),
            {place}));
    }
    host::CriterionPreparation preparation;
    try {
        // The criterion goes through the parser and back to text, so a malformed one is refused
        // while the document is read and not when the layer is used. The document's folder is
        // given to the parser to resolve the paths inside it.
        preparation.fields = analysis::criterionFieldsText(
            analysis::parseCriterionFields(member(*found, "criterion", place).dump(), place, folder));
    } catch (const analysis::AnalysisError& refused) {
        throw MapDocumentError(std::string(refused.what()) + ".");
    }
    preparation.gridRaster = sourceResolvedFrom(stringMember(*found, "grid", place), folder);
    return preparation;
}

json preparationJson(const host::CriterionPreparation& preparation, const std::filesystem::path& folder)
{
    // The reverse of readPreparation: the fields are parsed again and written out with the
    // document's folder, so that paths in the criterion are stored by the same scheme as the
    // sources.
    const auto criterion = analysis::parseCriterionFields(preparation.fields, "prepared", "/");
    // Parsing the text once more nests the criterion as an object; put in directly it would be
    // stored as one quoted string.
    return {{"criterion", json::parse(analysis::criterionFieldsText(criterion, folder))},
            {"grid", sourceRelativeTo(preparation.gridRaster, folder)}};
}

json rendererJson(const RendererSettings& settings)
{
    if (settings.kind == RendererSettings::Kind::Default) {
        json renderer = {{"kind", "default"}};
        // The colour is written only when one is set, so a layer that uses the GIS's own colour
        // does not get it fixed in the document.
        if (settings.outlineColor) {
            renderer["color"] = colorText(*settings.outlineColor);
        }
        return renderer;
    }
    // Band and both colours are written even when they equal the defaults, so a saved ramp does
    // not depend on them. Pairs that each start with a text make an object in this JSON library.
    return {{"kind", "stretchedColorRamp"},
            {"band", settings.band},
            {"fromColor", colorText(settings.fromColor)},
            {"toColor", colorText(settings.toColor)}};
}

} // namespace

std::string sourceRelativeTo(const std::string& source, const std::filesystem::path& documentFolder)
{
    if (!isPlainPath(source)) {
        return source;
    }
    const std::filesystem::path path(source);
    if (path.is_relative()) {
        return source;
    }
    // Works on the text of the paths alone: the file need not exist and symbolic links are not
    // followed. The result is empty when no relative path can be formed, as between two drives.
    const auto relative = path.lexically_normal().lexically_relative(documentFolder.lexically_normal());
    if (relative.empty() || *relative.begin() == "..") {
        return source;
    }
    // Forward slashes on every platform, so a document saved on Windows can be opened elsewhere.
    return relative.generic_string();
}

// Accepts more than sourceRelativeTo writes: in a document in /study/maps, ../dem.tif becomes
// /study/dem.tif. The result is absolute only if documentFolder is, which parseMapDocument sees
// to.
std::string sourceResolvedFrom(const std::string& storedSource, const std::filesystem::path& documentFolder)
{
    if (!isPlainPath(storedSource) || std::filesystem::path(storedSource).is_absolute()) {
        return storedSource;
    }
    return (documentFolder / storedSource).lexically_normal().string();
}

MapDocumentContents readMapDocumentFile(const std::filesystem::path& file)
{
    std::string text;
    try {
        text = input::readTextFile(file.string());
    } catch (const input::TextFileError& failure) {
        throw MapDocumentError(
            said(failure.openFailed()
                     ? QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "Cannot open the map document %1: %2.")
                     : QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "Cannot read the map document %1: %2."),
                 {input::echoed(file.string()), failure.what()}));
    }
    return parseMapDocument(text, file);
}

// All or nothing: the contents are returned only after the last layer has passed, and the first
// problem met is the one reported. Members that are not asked for here are passed over without an
// error.
MapDocumentContents parseMapDocument(const std::string& text, const std::filesystem::path& file)
{
    const std::string name = input::echoed(file.string());
    json document;
    try {
        document = input::parseStrictJson(text);
    } catch (const input::RepeatedKeyError& failure) {
        // A repeated key has a message of its own and is not reported as invalid JSON.
        throw MapDocumentError(name + ": " + failure.what() + ".");
    } catch (const input::JsonError& failure) {
        throw MapDocumentError(
            said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "The map document %1 is not valid JSON (%2)."),
                 {name, failure.what()}));
    }
    // Tested before the lookup below, because operator[] on a document that is not const would
    // insert a missing member as null.
    if (!document.is_object() || !document.contains("tavimoMapDocument")) {
        throw MapDocumentError(
            said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile",
                                   "%1 is not a tavimo map document: it has no \"tavimoMapDocument\" version."),
                 {name}));
    }
    const json& version = document["tavimoMapDocument"];
    // Rejects 0, "1" and 1.5 as not being a version at all; a well-formed but higher version such
    // as 2 gets the advice to use a newer program below.
    if (!isWholeNumberIn(version, 1, std::numeric_limits<int>::max())) {
        throw MapDocumentError(said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile",
                                                      "%1: \"tavimoMapDocument\" must be the format version, 1."),
                                    {name}));
    }
    if (version.get<int>() > kMapDocumentVersion) {
        throw MapDocumentError(
            said(QT_TRANSLATE_NOOP(
                     "tavimo::app::MapDocumentFile",
                     "%1 has map document version %2; this program reads version %3. Open it with a newer tavimo-map."),
                 {name, std::to_string(version.get<int>()), std::to_string(kMapDocumentVersion)}));
    }

    MapDocumentContents contents;
    if (document.contains("title")) {
        contents.title = stringMember(document, "title", name);
    }
    if (const auto extent = document.find("extent"); extent != document.end()) {
        contents.extent = readExtent(*extent, name);
    }
    // Title and extent may be left out, but "layers" may not; an empty list is accepted and gives
    // a document without layers.
    const json& layers = member(document, "layers", name);
    if (!layers.is_array()) {
        throw MapDocumentError(
            said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "%1: \"layers\" must be a list."), {name}));
    }
    // Made absolute first, since a bare name such as city.tmap has an empty parent path and its
    // sources would stay relative to whatever the current folder is later.
    const auto folder = std::filesystem::absolute(file).parent_path();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Counted from 1 for the user: the entry at index 0 is reported as layer 1.
        const std::string where = said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "%1, layer %2"),
                                       {name, std::to_string(i + 1)});
        const json& layer = layers[i];
        if (!layer.is_object()) {
            throw MapDocumentError(
                said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "%1 must be an object."), {where}));
        }
        LayerRecord record;
        record.name = stringMember(layer, "name", where);
        const std::string type = stringMember(layer, "type", where);
        if (type == "raster") {
            record.type = LayerType::Raster;
        } else if (type == "vector") {
            record.type = LayerType::Vector;
        } else {
            throw MapDocumentError(said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile",
                                                          "%1: \"type\" is \"raster\" or \"vector\", not \"%2\"."),
                                        {where, input::echoed(type)}));
        }
        record.source = sourceResolvedFrom(stringMember(layer, "source", where), folder);
        if (const auto visible = layer.find("visible"); visible != layer.end()) {
            if (!visible->is_boolean()) {
                throw MapDocumentError(
                    said(QT_TRANSLATE_NOOP("tavimo::app::MapDocumentFile", "%1: \"visible\" must be true or false."),
                         {where}));
            }
            record.visible = visible->get<bool>();
        }
        record.renderer = readRenderer(layer, where);
        record.preparation = readPreparation(layer, where, folder);
        contents.layers.push_back(std::move(record));
    }
    return contents;
}

// Takes sources as the program opens them and stores them by sourceRelativeTo. The target's folder
// decides which become relative, so saving the same map to another folder can change the stored
// paths.
void writeMapDocumentFile(const std::filesystem::path& file, const MapDocumentContents& contents)
{
    const auto target = std::filesystem::absolute(file);
    const auto folder = target.parent_path();
    json layers = json::array();
    for (const auto& layer : contents.layers) {
        layers.push_back({{"name", layer.name},
                          {"type", layer.type == LayerType::Raster ? "raster" : "vector"},
                          {"source", sourceRelativeTo(layer.source, folder)},
                          {"visible", layer.visible},
                          {"renderer", rendererJson(layer.renderer)}});
        // Empty fields mean the layer was not made from raw sources; there is then nothing to
        // parse and no "prepared" is written.
        if (!layer.preparation.fields.empty()) {
            layers.back()["prepared"] = preparationJson(layer.preparation, folder);
        }
    }
    json document = {{"tavimoMapDocument", kMapDocumentVersion}, {"title", contents.title}};
    if (contents.extent) {
        document["extent"] = {contents.extent->xMin, contents.extent->yMin, contents.extent->xMax,
                              contents.extent->yMax};
    }
    document["layers"] = layers;
    // The text is complete before the staged file is created, so a failure while building it
    // leaves the disk untouched. The library sorts the keys of an object by name, so the order
    // they are added in does not show in the file.
    const std::string text = document.dump(2) + "\n";

    try {
        files::StagedFile staged(target.string(), files::Existing::Replace);
        // Binary mode keeps the line ends as they are on every platform.
        std::ofstream out(staged.path(), std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the test, because buffered bytes may reach the disk only now and a full
        // disk shows up here. Committing comes last, once everything is known to be written.
        out.close();
        if (!out) {
            // A stream need not set errno when it fails; EIO stands in for 0, which would read as
            // success in the message.
            throw std::system_error(errno ? errno : EIO, std::generic_category(), staged.path());
        }
        staged.commit();
    } catch (const std::system_error& failure) {
        throw MapDocumentError(said(
            QT_TRANSLATE_NOOP(
                "tavimo::app::MapDocumentFile",
                "Cannot save the map document %1: %2. Choose a folder you can write to; the previous file is unchanged."),
            {target.string(), failure.code().message()}));
    } catch (const files::FileError& failure) {
        // Without a system error code the exception's own message is used whole; with one, the
        // wording matches that of a failed write above.
        throw MapDocumentError(
            failure.systemError() == 0
                ? std::string(failure.what())
                : said(
                      QT_TRANSLATE_NOOP(
                          "tavimo::app::MapDocumentFile",
                          "Cannot save the map document %1: %2. Choose a folder you can write to; the previous file is unchanged."),
                      {target.string(), std::strerror(failure.systemError())}));
    }
}

} // namespace tavimo::app

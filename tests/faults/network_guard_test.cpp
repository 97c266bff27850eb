// Without leave to use the network, no path GDAL meets may contact a server: not the ones a
// user wrote, which are refused by name, and not the ones GDAL finds inside the files (a VRT's
// sources, an archive on a server, a reference system given as a URL). A listener on the
// loopback interface must see no connection.

#include "tests/faults/fault_support.h"

#include "gdal/gdal_support.h"
#include "gdal/network_guard.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

namespace tavimo::faults {
namespace {

namespace fs = std::filesystem;

std::string vrtOf(const std::string& source)
{
    return "<VRTDataset rasterXSize=\"4\" rasterYSize=\"3\">\n"
           "  <VRTRasterBand dataType=\"Byte\" band=\"1\">\n"
           "    <SimpleSource>\n"
           "      <SourceFilename relativeToVRT=\"0\">" +
           source +
           "</SourceFilename>\n"
           "      <SourceBand>1</SourceBand>\n"
           "    </SimpleSource>\n"
           "  </VRTRasterBand>\n"
           "</VRTDataset>\n";
}

// Opens path and reads its first cell, as a criterion is read.
void readFirstCell(const std::string& path)
{
    const gdal::QuietGdalErrors quiet;
    const gdal::DatasetHandle dataset = gdal::openDataset(path, GDAL_OF_RASTER | GDAL_OF_READONLY);
    if (dataset && dataset->GetRasterCount() > 0) {
        unsigned char cell = 0;
        [[maybe_unused]] const CPLErr read = dataset->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, 1, 1, &cell, 1, 1,
                                                                                 GDT_Byte, 0, 0, nullptr);
    }
}

struct Route {
    const char* name;
    std::function<void(const LoopbackListener&, const Study&)> reach;
};

const std::vector<Route>& routes()
{
    static const std::vector<Route> all = {
        {"a VRT whose source is /vsicurl/",
         [](const LoopbackListener& server, const Study& study) {
             writeText(study.path("remote.vrt"), vrtOf("/vsicurl/" + server.url("c.tif")));
             readFirstCell(study.path("remote.vrt").string());
         }},
        {"a VRT whose source is a URL",
         [](const LoopbackListener& server, const Study& study) {
             writeText(study.path("url.vrt"), vrtOf(server.url("c.tif")));
             readFirstCell(study.path("url.vrt").string());
         }},
        {"/vsicurl_streaming/", [](const LoopbackListener& server,
                                   const Study&) { readFirstCell("/vsicurl_streaming/" + server.url("c.tif")); }},
        {"an archive on a server",
         [](const LoopbackListener& server, const Study&) {
             readFirstCell("/vsizip//vsicurl/" + server.url("c.zip") + "/c.tif");
         }},
        {"an object store at the server",
         [](const LoopbackListener& server, const Study&) {
             const std::string endpoint = "127.0.0.1:" + std::to_string(server.port());
             CPLSetThreadLocalConfigOption("AWS_S3_ENDPOINT", endpoint.c_str());
             CPLSetThreadLocalConfigOption("AWS_HTTPS", "NO");
             CPLSetThreadLocalConfigOption("AWS_VIRTUAL_HOSTING", "NO");
             CPLSetThreadLocalConfigOption("AWS_NO_SIGN_REQUEST", "YES");
             readFirstCell("/vsis3/bucket/c.tif");
             for (const char* key : {"AWS_S3_ENDPOINT", "AWS_HTTPS", "AWS_VIRTUAL_HOSTING", "AWS_NO_SIGN_REQUEST"}) {
                 CPLSetThreadLocalConfigOption(key, nullptr);
             }
         }},
        {"a reference system given as a URL",
         [](const LoopbackListener& server, const Study&) {
             const gdal::QuietGdalErrors quiet;
             OGRSpatialReference reference;
             reference.SetFromUserInput(server.url("srs.wkt").c_str());
         }},
    };
    return all;
}

TEST(NetworkGuard, NoPathGdalMeetsReachesTheServer)
{
    gdal::ensureGdalRegistered();
    Study study(4, 3);
    for (const Route& route : routes()) {
        SCOPED_TRACE(route.name);
        const LoopbackListener server;
        {
            const gdal::NoNetworkAccess offline;
            route.reach(server, study);
        }
        EXPECT_EQ(server.connections(), 0);
    }
    // The listener does see GDAL when the network is allowed: the routes above would reach it.
    const LoopbackListener server;
    routes().front().reach(server, study);
    EXPECT_GT(server.connections(), 0);
    VSICurlClearCache();
}

// A VRT on land.tif's grid and reference system, its cells from source (relative to the
// VRT's folder or as written).
void writeVrtOfLand(const Study& study, const std::string& name, const std::string& source, bool relative)
{
    {
        const gdal::DatasetHandle land = gdal::openDataset(study.path("land.tif").string(), GDAL_OF_RASTER);
        ASSERT_TRUE(land);
        gdal::DatasetHandle copy(GetGDALDriverManager()->GetDriverByName("VRT")->CreateCopy(
            study.path(name).c_str(), land.get(), FALSE, nullptr, nullptr, nullptr));
        ASSERT_TRUE(copy);
    }
    std::string vrt = contents(study.path(name));
    const std::string local = ">land.tif<";
    ASSERT_NE(vrt.find(local), std::string::npos) << vrt;
    vrt.replace(vrt.find(local), local.size(), ">" + source + "<");
    vrt = std::regex_replace(vrt, std::regex("relativeToVRT=\"1\""),
                             relative ? "relativeToVRT=\"1\"" : "relativeToVRT=\"0\"");
    writeText(study.path(name), vrt);
}

// Through `tavimo run`: a criterion that is a local VRT of a server's raster, directly or
// through a VRT of its own, is refused before any work, naming the source; the server hears
// nothing and nothing is written. A VRT of local files runs.
TEST(NetworkGuard, TavimoRunRefusesACriterionWhoseVrtReadsAServerBeforeAnyWork)
{
    struct Row {
        const char* what;
        std::function<std::string(const Study&, const LoopbackListener&)> write; // the criterion
        std::function<std::string(const LoopbackListener&)> source;              // the one refused; empty: none
    };
    const std::vector<Row> rows = {
        {"a VRT of /vsicurl/",
         [](const Study& study, const LoopbackListener& server) {
             writeVrtOfLand(study, "remote.vrt", "/vsicurl/" + server.url("land.tif"), false);
             return std::string("remote.vrt");
         },
         [](const LoopbackListener& server) { return "/vsicurl/" + server.url("land.tif"); }},
        {"a VRT of a VRT of a URL",
         [](const Study& study, const LoopbackListener& server) {
             writeVrtOfLand(study, "inner.vrt", server.url("land.tif"), false);
             writeVrtOfLand(study, "outer.vrt", "inner.vrt", true);
             return std::string("outer.vrt");
         },
         [](const LoopbackListener& server) { return server.url("land.tif"); }},
        {"a VRT of a local raster",
         [](const Study& study, const LoopbackListener&) {
             writeVrtOfLand(study, "local.vrt", "land.tif", true);
             return std::string("local.vrt");
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Study study(4, 3);
        const LoopbackListener server;
        const std::string criterion = row.write(study, server);
        study.writeAnalysis("out/result.tif", "out/result.txt", "out/result.png", {"slope.tif", criterion});
        const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()});
        EXPECT_EQ(server.connections(), 0) << run.err;
        if (!row.source) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(fs::exists(study.out("result.tif")));
            continue;
        }
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.err, "tavimo run: " + study.analysis() + ": criteria[1].raster: \"" + criterion +
                               "\" would read its source \"" + row.source(server) +
                               "\" over the network, and network access is switched off for this run; allow it "
                               "(tavimo run --allow-network, or Processing's ALLOW_NETWORK) if you trust the "
                               "analysis file and the server\n");
        EXPECT_TRUE(fs::is_empty(study.path("out")));
    }
}

} // namespace
} // namespace tavimo::faults

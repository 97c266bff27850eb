/*
 * Stands in for the GIS application and keeps what tests set up or read back in public fields.
 * FakeHost is application and factory in one: document() leads to its map, and the factory methods
 * make the layers, renderers, ramps and algebra operations. A test fills the map, sets any failure
 * fields, runs the wizard code and then inspects the map's layers and the algebra records.
 */
#pragma once

// A host in memory, for the cases the embedded GIS cannot show: host calls that fail on
// purpose, and a map algebra whose expression and bindings the test reads back.

#include "host/api/application.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::test {

// Describes a raster without holding cells: the properties and the source name are fixed at
// construction.
class FakeRaster : public host::IRaster {
public:
    explicit FakeRaster(host::RasterProperties properties, std::string source = "memory")
        : m_properties(std::move(properties)),
          m_source(std::move(source))
    {
    }
    host::RasterProperties properties() const override { return m_properties; }
    std::string dataSource() const override { return m_source; }

private:
    host::RasterProperties m_properties;
    std::string m_source;
};

// A 3 x 3 raster with 10-unit cells at the origin.
host::RasterProperties smallGrid(std::int32_t pixelType = host::kPixelSigned16);

// Inherits ILayer virtually so that FakeRasterLayer, which also takes in IRasterLayer, ends up
// with one ILayer base, served by the name and validity kept here.
class FakeLayer : public virtual host::ILayer {
public:
    explicit FakeLayer(std::string name, bool valid = true) : m_name(std::move(name)), m_valid(valid) {}
    std::string name() const override { return m_name; }
    void setName(const std::string& name) override { m_name = name; }
    bool valid() const override { return m_valid; }

private:
    std::string m_name;
    bool m_valid;
};

class FakeRasterLayer : public FakeLayer, public host::IRasterLayer {
public:
    FakeRasterLayer(std::string name, std::shared_ptr<host::IRaster> raster)
        : FakeLayer(std::move(name)),
          m_raster(std::move(raster))
    {
    }
    std::shared_ptr<host::IRaster> raster() const override;
    std::shared_ptr<host::IRasterRenderer> renderer() const override { return m_renderer; }
    void setRenderer(std::shared_ptr<host::IRasterRenderer> renderer) override { m_renderer = renderer; }

    // When set, raster() fails with this description.
    std::string rasterFailure;

private:
    std::shared_ptr<host::IRaster> m_raster;
    std::shared_ptr<host::IRasterRenderer> m_renderer;
};

class FakeMap : public host::IMap {
public:
    std::int32_t layerCount() const override { return static_cast<std::int32_t>(layers.size()); }
    std::shared_ptr<host::ILayer> layer(std::int32_t index) const override;
    void addLayer(std::shared_ptr<host::ILayer> layer) override;

    std::shared_ptr<FakeRasterLayer> addRaster(const std::string& name,
                                               host::RasterProperties properties = smallGrid());
    std::shared_ptr<FakeLayer> addVector(const std::string& name);

    std::vector<std::shared_ptr<host::ILayer>> layers; // index 0 at the top
    // Optional, so that index 0 can be the failing one and unset means no failure; layerCount()
    // goes on counting that layer.
    std::optional<std::int32_t> failingIndex;          // layer(i) fails there
};

struct Binding {
    std::string name;
    // Shared ownership keeps a bound raster alive for the test after the code under test has let
    // it go.
    std::shared_ptr<host::IRaster> raster;
};

// What a map algebra operation was asked to do.
struct AlgebraRecord {
    std::string workspaceFolder;
    std::string outputName;
    std::int64_t firstOutputNumber = 1;
    std::vector<Binding> bindings;
    std::string expression;
};

class FakeRenderer;
class FakeRamp;

// enable_shared_from_this lets factory() return this same object as a shared pointer. That works
// only while a shared pointer already owns the host, which create() and the private constructor
// see to.
class FakeHost : public host::IApplication, public host::IHostFactory, public std::enable_shared_from_this<FakeHost> {
public:
    static std::shared_ptr<FakeHost> create();

    std::shared_ptr<host::IDocument> document() const override;
    std::shared_ptr<host::IHostFactory> factory() const override;
    std::string hostName() const override { return name; }

    std::shared_ptr<host::IMapAlgebraOperation> newMapAlgebraOperation() override;
    std::shared_ptr<host::IRasterWorkspaceFactory> newRasterWorkspaceFactory() override;
    std::shared_ptr<host::IRasterLayer> newRasterLayer(std::shared_ptr<host::IRaster> raster) override;
    std::shared_ptr<host::IRasterStretchColorRampRenderer> newStretchColorRampRenderer() override;
    std::shared_ptr<host::IAlgorithmicColorRamp> newAlgorithmicColorRamp() override;

    std::shared_ptr<FakeMap> map = std::make_shared<FakeMap>();
    std::string name;           // what hostName() says
    bool documentFails = false; // document() fails
    std::string executeFailure; // execute() fails with it when set
    bool executeCancelled = false; // execute() ends as the user's Cancel of its progress does
    // One record per operation, in the order of creation and appended when the operation is made,
    // so an operation that was never executed leaves a record with an empty expression.
    std::vector<AlgebraRecord> algebra;

private:
    FakeHost() = default;
};

// A stretch renderer that remembers how it was set up.
class FakeRenderer : public host::IRasterStretchColorRampRenderer {
public:
    void setRaster(std::shared_ptr<host::IRaster> raster) override { this->raster = raster; }
    // Counts the calls, so a test can tell a missing update from a repeated one.
    void update() override { ++updates; }
    void setBandIndex(int index) override { band = index; }
    int bandIndex() const override { return band; }
    void setColorRamp(std::shared_ptr<host::IAlgorithmicColorRamp> colours) override { ramp = colours; }
    std::shared_ptr<host::IAlgorithmicColorRamp> colorRamp() const override { return ramp; }

    std::shared_ptr<host::IRaster> raster;
    std::shared_ptr<host::IAlgorithmicColorRamp> ramp;
    // Stays -1 until setBandIndex() is called, which tells an unset band from band 0.
    int band = -1;
    int updates = 0;
};

class FakeRamp : public host::IAlgorithmicColorRamp {
public:
    void setSize(int count) override { size_ = count; }
    int size() const override { return size_; }
    void setFromColor(host::RgbColor colour) override { from = colour; }
    void setToColor(host::RgbColor colour) override { to = colour; }
    void createRamp() override { built = true; }
    // Stays empty even after createRamp(), which just notes the call; a test can check the size
    // and the two end colours instead.
    std::vector<host::RgbColor> colors() const override { return {}; }

    int size_ = 0;
    host::RgbColor from;
    host::RgbColor to;
    bool built = false;
};

} // namespace tavimo::test

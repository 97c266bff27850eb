/*
 * Implements the in-memory host: FakeHost hands out the document, which leads to the map and its
 * layers, and the objects a wizard step makes through the host factory. Failures are switched on
 * beforehand through public fields of the host, the map or a layer. Each map algebra operation
 * writes what it is told into its own record in the host's list, so the host must outlive the
 * operations it created.
 */
#include "tests/wizard/fake_host.h"

namespace tavimo::test {

namespace {

class FakeDocument : public host::IMapDocument {
public:
    explicit FakeDocument(std::shared_ptr<FakeMap> map) : m_map(std::move(map)) {}
    std::shared_ptr<host::IMap> focusMap() const override { return m_map; }

private:
    std::shared_ptr<FakeMap> m_map;
};

class FakeWorkspace : public host::IRasterWorkspace {
public:
    explicit FakeWorkspace(std::string folder) : m_folder(std::move(folder)) {}
    std::string path() const override { return m_folder; }

private:
    std::string m_folder;
};

class FakeWorkspaceFactory : public host::IRasterWorkspaceFactory {
public:
    std::shared_ptr<host::IRasterWorkspace> openFromFile(const std::string& folder, long) override
    {
        return std::make_shared<FakeWorkspace>(folder);
    }
};

class FakeAlgebra : public host::IMapAlgebraOperation {
public:
    FakeAlgebra(std::vector<AlgebraRecord>& records, std::string failure, bool cancelled)
        : m_records(records),
          m_index(records.size()),
          m_failure(std::move(failure)),
          m_cancelled(cancelled)
    {
        // m_index is taken from the size before this line grows the list: with two records present
        // it is 2, the place of the new one. An index stays right when the vector reallocates for
        // later operations, where a reference to the record would dangle.
        records.emplace_back();
    }
    void setOutputWorkspace(std::shared_ptr<host::IRasterWorkspace> workspace) override
    {
        m_records[m_index].workspaceFolder = workspace->path();
    }
    void setOutputName(const std::string& name) override { m_records[m_index].outputName = name; }
    void setFirstOutputNumber(std::int64_t number) override { m_records[m_index].firstOutputNumber = number; }
    void bindRaster(std::shared_ptr<host::IRaster> raster, const std::string& name) override
    {
        m_records[m_index].bindings.push_back({name, raster});
    }
    std::shared_ptr<host::IRaster> execute(const std::string& expression) override
    {
        // Recorded before either throw, so a test can read the expression of a failed or cancelled
        // run as well. Cancellation is tested first and wins when both are set.
        m_records[m_index].expression = expression;
        if (m_cancelled) {
            throw host::HostCancelled("Cancelled");
        }
        if (!m_failure.empty()) {
            throw host::HostError(m_failure);
        }
        return std::make_shared<FakeRaster>(smallGrid(host::kPixelFloat32), "result");
    }

private:
    std::vector<AlgebraRecord>& m_records;
    std::size_t m_index;
    std::string m_failure;
    bool m_cancelled = false;
};

} // namespace

host::RasterProperties smallGrid(std::int32_t pixelType)
{
    host::RasterProperties properties;
    properties.pixelType = pixelType;
    properties.extent = {0, 0, 30, 30};
    properties.height = 3;
    properties.width = 3;
    properties.meanCellSize = {10, 10};
    return properties;
}

std::shared_ptr<host::IRaster> FakeRasterLayer::raster() const
{
    if (!rasterFailure.empty()) {
        throw host::HostError(rasterFailure);
    }
    return m_raster;
}

std::shared_ptr<host::ILayer> FakeMap::layer(std::int32_t index) const
{
    if (failingIndex && *failingIndex == index) {
        throw host::HostError("The layer list cannot be read");
    }
    // at() throws std::out_of_range for an index outside the list; a negative one becomes a huge
    // unsigned value and is caught too.
    return layers.at(static_cast<std::size_t>(index));
}

void FakeMap::addLayer(std::shared_ptr<host::ILayer> layer)
{
    // Goes in at index 0, the top, and shifts the others down, while addRaster and addVector
    // append at the bottom.
    layers.insert(layers.begin(), std::move(layer));
}

std::shared_ptr<FakeRasterLayer> FakeMap::addRaster(const std::string& name, host::RasterProperties properties)
{
    auto layer = std::make_shared<FakeRasterLayer>(name, std::make_shared<FakeRaster>(properties, name));
    layers.push_back(layer);
    return layer;
}

std::shared_ptr<FakeLayer> FakeMap::addVector(const std::string& name)
{
    auto layer = std::make_shared<FakeLayer>(name);
    layers.push_back(layer);
    return layer;
}

std::shared_ptr<FakeHost> FakeHost::create()
{
    return std::shared_ptr<FakeHost>(new FakeHost);
}

std::shared_ptr<host::IDocument> FakeHost::document() const
{
    if (documentFails) {
        throw host::HostError("The document cannot be reached");
    }
    return std::make_shared<FakeDocument>(map);
}

std::shared_ptr<host::IHostFactory> FakeHost::factory() const
{
    // In a const method shared_from_this() yields a pointer to const, which must be cast away
    // since the factory's methods are not const.
    return std::const_pointer_cast<FakeHost>(shared_from_this());
}

std::shared_ptr<host::IMapAlgebraOperation> FakeHost::newMapAlgebraOperation()
{
    // The failure and cancel settings are copied here, so they have to be set before the operation
    // is created, not just before execute().
    return std::make_shared<FakeAlgebra>(algebra, executeFailure, executeCancelled);
}

std::shared_ptr<host::IRasterWorkspaceFactory> FakeHost::newRasterWorkspaceFactory()
{
    return std::make_shared<FakeWorkspaceFactory>();
}

std::shared_ptr<host::IRasterLayer> FakeHost::newRasterLayer(std::shared_ptr<host::IRaster> raster)
{
    return std::make_shared<FakeRasterLayer>("", std::move(raster));
}

std::shared_ptr<host::IRasterStretchColorRampRenderer> FakeHost::newStretchColorRampRenderer()
{
    return std::make_shared<FakeRenderer>();
}

std::shared_ptr<host::IAlgorithmicColorRamp> FakeHost::newAlgorithmicColorRamp()
{
    return std::make_shared<FakeRamp>();
}

} // namespace tavimo::test

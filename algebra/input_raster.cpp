/*
 * Describes band 1 of a dataset and the grid it lies on, without reading any cells. The cell type
 * is settled before the no-data value because it decides which GDAL getter is exact for it. What
 * is returned holds its own copy of the spatial reference, so it outlives the dataset that
 * describeInput opens for the length of one call.
 */
#include "algebra/input_raster.h"

#include "algebra/gdal_support.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

namespace tavimo::algebra {

namespace {

CellType cellTypeOf(GDALRasterBand& band, const std::string& label)
{
    switch (band.GetRasterDataType()) {
    case GDT_Byte: {
        // GDT_Byte can also hold signed bytes, marked only by this metadata item; without it the
        // cells count as unsigned.
        const char* pixelType = band.GetMetadataItem("PIXELTYPE", "IMAGE_STRUCTURE");
        return pixelType != nullptr && EQUAL(pixelType, "SIGNEDBYTE") ? CellType::SignedByte : CellType::Byte;
    }
    case GDT_UInt16:
        return CellType::UInt16;
    case GDT_Int16:
        return CellType::Int16;
    case GDT_UInt32:
        return CellType::UInt32;
    case GDT_Int32:
        return CellType::Int32;
    case GDT_UInt64:
        return CellType::UInt64;
    case GDT_Int64:
        return CellType::Int64;
    case GDT_Float32:
        return CellType::Float32;
    case GDT_Float64:
        return CellType::Float64;
    case GDT_CInt16:
    case GDT_CInt32:
    case GDT_CFloat32:
    case GDT_CFloat64:
        throw EngineError(label + " holds complex cell values; map algebra reads integer and real rasters only.",
                          ErrorCategory::InputUnreadable);
    default:
        break;
    }
    throw EngineError(label + " has a cell type that map algebra cannot read (" +
                          GDALGetDataTypeName(band.GetRasterDataType()) + ").",
                      ErrorCategory::InputUnreadable);
}

BandNoData noDataOf(GDALRasterBand& band, CellType type)
{
    int hasNoData = FALSE;
    if (type == CellType::Int64) {
        // 64-bit bands need their own getters, as a double holds every integer only up to 2^53:
        // 9007199254740993 would come back as 9007199254740992 and match the wrong cells.
        const std::int64_t value = band.GetNoDataValueAsInt64(&hasNoData);
        return hasNoData ? BandNoData::ofSigned(value) : BandNoData::none();
    }
    if (type == CellType::UInt64) {
        const std::uint64_t value = band.GetNoDataValueAsUInt64(&hasNoData);
        return hasNoData ? BandNoData::ofUnsigned(value) : BandNoData::none();
    }
    const double value = band.GetNoDataValue(&hasNoData);
    return hasNoData ? BandNoData::ofReal(value) : BandNoData::none();
}

} // namespace

std::string InputRaster::label() const
{
    return name + " (" + CPLGetFilename(path.c_str()) + ")";
}

InputRaster describeDataset(GDALDataset& dataset, const BoundRaster& bound)
{
    InputRaster input;
    // Name and path go in before the first check, because label() builds every message below from
    // them.
    input.name = bound.name;
    input.path = bound.path;
    if (dataset.GetRasterCount() < 1) {
        throw EngineError(input.label() + " has no band to read.", ErrorCategory::InputUnreadable);
    }
    GDALRasterBand& band = *dataset.GetRasterBand(1);
    input.grid.width = dataset.GetRasterXSize();
    input.grid.height = dataset.GetRasterYSize();
    input.grid.hasGeoTransform = dataset.GetGeoTransform(input.grid.geoTransform.data()) == CE_None;
    if (!input.grid.hasGeoTransform) {
        // Replaces whatever the failed call left in the array, so that two rasters without
        // georeferencing compare as equal in checkSameGrid.
        input.grid.geoTransform = {0, 1, 0, 0, 0, 1};
    }
    // An empty reference counts as none. The pointer belongs to the dataset, hence the copy.
    if (const OGRSpatialReference* srs = dataset.GetSpatialRef(); srs != nullptr && !srs->IsEmpty()) {
        input.grid.spatialReference = std::make_shared<const OGRSpatialReference>(*srs);
    }
    input.cellType = cellTypeOf(band, input.label());
    input.noData = noDataOf(band, input.cellType);
    band.GetBlockSize(&input.blockWidth, &input.blockHeight);
    return input;
}

InputRaster describeInput(const BoundRaster& bound)
{
    const DatasetHandle dataset = openRaster(bound.path, "Opening " + bound.name + " (" + bound.path + ")");
    return describeDataset(*dataset, bound);
}

} // namespace tavimo::algebra

// The result layer's renderer: a continuous red-to-green pseudo-colour stretch of band 1
// over the cells' cumulative 2–98 % cut, built as the result map builds it.

#include "qgis/qgis_application.h"
#include "qgis/result_style.h"
#include "tests/qgis/qgis_project_fixture.h"
#include "wizard/weights/result_map.h"

#include <qgscolorramp.h>
#include <qgscolorrampshader.h>
#include <qgslayertree.h>
#include <qgslayertreemodel.h>
#include <qgslayertreemodellegendnode.h>
#include <qgsmaplayerlegend.h>
#include <qgsmaprenderersequentialjob.h>
#include <qgsmapsettings.h>
#include <qgsrasterlayer.h>
#include <qgsrastershader.h>
#include <qgssinglebandpseudocolorrenderer.h>

#include <QImage>

#include <functional>

namespace tavimo::qgis::test {
namespace {

// A value outside the 2 to 10 of the other cells: if no-data were counted in the statistics, the
// minimum would come out as -9999 and the stretch checks would fail.
constexpr double kNoData = -9999;
const host::RgbColor kRed{255, 0, 0};
const host::RgbColor kGreen{0, 255, 0};

class StretchRendererTest : public QgisProjectTest {
protected:
    StretchRendererTest()
    {
        // Minimum 2 at the top left, maximum 10 at the bottom right, one no-data cell.
        m_layer = addRaster("ahpResult1",
                            Grid().typed(GDT_Float32).withNoData(kNoData).holding({2, 3, 4, 5, kNoData, 7, 8, 9, 10}));
    }

    // The renderer the result map makes: the command's own CreateStretchRenderer.
    void renderRedToGreen()
    {
        // Layer 0 of the focus map is the raster added by the constructor. The casts go from the
        // general host interfaces to the ones that offer a focus map and a renderer.
        auto factory = m_application.factory();
        auto document = std::dynamic_pointer_cast<host::IMapDocument>(m_application.document());
        auto layer = std::dynamic_pointer_cast<host::IRasterLayer>(document->focusMap()->layer(0));
        layer->setRenderer(wizard::CreateStretchRenderer(*layer, *factory));
    }

    QgsRasterLayer* m_layer = nullptr;
    QgisApplication m_application{m_project.get(), nullptr};
};

TEST_F(StretchRendererTest, StretchesBandOneContinuouslyFromMinimumRedToMaximumGreen)
{
    renderRedToGreen();

    auto* renderer = dynamic_cast<QgsSingleBandPseudoColorRenderer*>(m_layer->renderer());
    ASSERT_TRUE(renderer) << m_layer->renderer()->type().toStdString();
    EXPECT_EQ(renderer->band(), 1);
    EXPECT_EQ(renderer->classificationMin(), 2);
    EXPECT_EQ(renderer->classificationMax(), 10);
    // The shader hands out its function as a base class pointer; the ramp type and the colour
    // items can be reached only after this cast.
    const auto* shader = dynamic_cast<const QgsColorRampShader*>(renderer->shader()->rasterShaderFunction());
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->colorRampType(), QgsColorRampShader::Interpolated);
    EXPECT_EQ(shader->classificationMode(), QgsColorRampShader::Continuous);
    const auto items = shader->colorRampItemList();
    // Two items are enough for a continuous ramp: the ends are stored and QGIS interpolates the
    // colours between them.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.front().value, 2);
    EXPECT_EQ(items.front().color, QColor(255, 0, 0));
    EXPECT_EQ(items.back().value, 10);
    EXPECT_EQ(items.back().color, QColor(0, 255, 0));
}

TEST_F(StretchRendererTest, DrawsTheCellsRedToGreenAndNoDataTransparent)
{
    renderRedToGreen();

    QgsMapSettings settings;
    settings.setLayers({m_layer});
    settings.setDestinationCrs(m_layer->crs());
    settings.setOutputSize(QSize(3, 3));
    settings.setExtent(m_layer->extent());
    settings.setBackgroundColor(Qt::transparent);
    QgsMapRendererSequentialJob job(settings);
    job.start();
    job.waitForFinished();
    const QImage image = job.renderedImage();

    struct Cell {
        int column;
        int row;
        QColor color;
    };
    const std::vector<Cell> cells = {
        {0, 0, QColor(255, 0, 0)},  // 2, the minimum
        {2, 2, QColor(0, 255, 0)},  // 10, the maximum
        {2, 0, QColor(191, 64, 0)}, // 4: a quarter of the way
        {2, 1, QColor(96, 159, 0)}, // 7: five eighths of the way
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(std::to_string(cell.column) + "," + std::to_string(cell.row));
        const QColor drawn = image.pixelColor(cell.column, cell.row);
        EXPECT_NEAR(drawn.red(), cell.color.red(), 1);
        EXPECT_NEAR(drawn.green(), cell.color.green(), 1);
        EXPECT_EQ(drawn.blue(), 0);
        EXPECT_EQ(drawn.alpha(), 255);
    }
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0); // the no-data cell
}

TEST_F(StretchRendererTest, TheLayerReportsItsRendererThroughTheHostApi)
{
    renderRedToGreen();

    auto document = std::dynamic_pointer_cast<host::IMapDocument>(m_application.document());
    auto layer = std::dynamic_pointer_cast<host::IRasterLayer>(document->focusMap()->layer(0));
    auto renderer = std::dynamic_pointer_cast<host::IRasterStretchColorRampRenderer>(layer->renderer());
    ASSERT_TRUE(renderer);
    // The host interface counts bands from 0 where QGIS counts from 1, so this is the same band
    // that the first test sees as 1.
    EXPECT_EQ(renderer->bandIndex(), 0);
    ASSERT_TRUE(renderer->colorRamp());
    const auto colors = renderer->colorRamp()->colors();
    // The host ramp is a list of 255 colours, not the two items of the QGIS shader; its ends must
    // still be the pure colours.
    ASSERT_EQ(colors.size(), 255u);
    EXPECT_EQ(colors.front(), kRed);
    EXPECT_EQ(colors.back(), kGreen);
}

// 100 cells 0 .. 99: the stretch leaves the lowest and highest 2 % out, as tavimo-map
// does, where a min–max stretch would spend a third of the ramp on a few outliers; the
// legend says what the layer shows, and Layer Properties how its range was found.
TEST_F(StretchRendererTest, StretchesOverTheCumulativeCutAndTitlesTheLegend)
{
    std::vector<double> cells;
    for (int i = 0; i < 100; ++i) {
        cells.push_back(i == 99 ? 1000 : i);
    }
    QgsRasterLayer* spread = addRaster("spread", Grid().typed(GDT_Float32).sized(10, 10).holding(cells));
    struct Case {
        const char* name;
        std::function<void()> style;
    };
    const Case cases[] = {
        {"the wizard's renderer through the host API",
         [&] {
             auto document = std::dynamic_pointer_cast<host::IMapDocument>(m_application.document());
             auto layer = std::dynamic_pointer_cast<host::IRasterLayer>(document->focusMap()->layer(1));
             layer->setRenderer(wizard::CreateStretchRenderer(*layer, *m_application.factory()));
         }},
        {"a Processing output", [&] { styleResultLayer(*spread); }},
    };
    for (const Case& styling : cases) {
        SCOPED_TRACE(styling.name);
        spread->setRenderer(nullptr);
        styling.style();
        auto* renderer = dynamic_cast<QgsSingleBandPseudoColorRenderer*>(spread->renderer());
        ASSERT_TRUE(renderer) << spread->renderer()->type().toStdString();
        // 1000 buckets of 1 over 0 .. 1000: the 2 % point (the third cell, 2) lies in the
        // bucket from 2 to 3, the 98 % point (the 98th cell, 97) in the one from 97 to 98.
        EXPECT_DOUBLE_EQ(renderer->classificationMin(), 2);
        EXPECT_DOUBLE_EQ(renderer->classificationMax(), 98);
        EXPECT_EQ(renderer->minMaxOrigin().limits(), QgsRasterMinMaxOrigin::CumulativeCut);
        EXPECT_DOUBLE_EQ(renderer->minMaxOrigin().cumulativeCutLower(), 0.02);
        EXPECT_DOUBLE_EQ(renderer->minMaxOrigin().cumulativeCutUpper(), 0.98);
        const auto* shader = dynamic_cast<const QgsColorRampShader*>(renderer->shader()->rasterShaderFunction());
        ASSERT_TRUE(shader);
        ASSERT_EQ(shader->colorRampItemList().size(), 2);
        EXPECT_EQ(shader->colorRampItemList().front().color, QColor(255, 0, 0));
        EXPECT_EQ(shader->colorRampItemList().back().color, QColor(0, 255, 0));

        QgsLayerTreeLayer node(spread);
        const QList<QgsLayerTreeModelLegendNode*> legend = spread->legend()->createLayerTreeModelLegendNodes(&node);
        ASSERT_GE(legend.size(), 2);
        EXPECT_EQ(legend.front()->data(Qt::DisplayRole).toString().toStdString(), "Suitability");
        qDeleteAll(legend);
    }
}

// QGIS saves no legend of a plug-in with a project: the title is kept as the label of the
// legend's first entry, which QGIS itself shows again when the project is opened, with or
// without this plug-in; the same for a layer titled before it joined the project's tree.
TEST_F(StretchRendererTest, TheLegendTitleIsKeptWhenTheProjectIsSavedAndOpenedAgain)
{
    struct Case {
        const char* name;
        std::function<void()> style;
    };
    const Case cases[] = {
        {"the wizard's renderer through the host API", [&] { renderRedToGreen(); }},
        {"a Processing output", [&] { styleResultLayer(*m_layer); }},
        {"a layer titled before it joined the tree",
         [&] {
             auto* later = new QgsRasterLayer(m_layer->source(), QStringLiteral("later"), QStringLiteral("gdal"));
             styleResultLayer(*later);
             m_project->removeMapLayer(m_layer);
             m_project->addMapLayer(later, false);
             m_project->layerTreeRoot()->addLayer(later);
             keepLegendTitle(*later);
         }},
    };
    for (const Case& styling : cases) {
        SCOPED_TRACE(styling.name);
        m_project->clear();
        m_layer = addRaster("ahpResult1", Grid().typed(GDT_Float32).holding({2, 3, 4, 5, 6, 7, 8, 9, 10}));
        styling.style();
        const QString saved = QString::fromStdString(path("study.qgz"));
        ASSERT_TRUE(m_project->write(saved));

        QgsProject reopened;
        ASSERT_TRUE(reopened.read(saved));
        const QList<QgsLayerTreeLayer*> entries = reopened.layerTreeRoot()->findLayers();
        ASSERT_EQ(entries.size(), 1);
        ASSERT_NE(entries.front()->layer(), nullptr);
        // The legend QGIS makes of the layer, as its Layers panel shows it.
        QgsLayerTreeModel model(reopened.layerTreeRoot());
        const QList<QgsLayerTreeModelLegendNode*> legend = model.layerLegendNodes(entries.front());
        ASSERT_GE(legend.size(), 2);
        EXPECT_EQ(legend.front()->data(Qt::DisplayRole).toString().toStdString(), "Suitability");
        EXPECT_NE(dynamic_cast<const QgsSingleBandPseudoColorRenderer*>(
                      qobject_cast<QgsRasterLayer*>(entries.front()->layer())->renderer()),
                  nullptr);
    }
}

} // namespace
} // namespace tavimo::qgis::test

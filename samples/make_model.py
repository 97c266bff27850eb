"""Writes suitability.model3: a Processing model over the tavimo algorithms.

Inputs: the criteria rasters and an analysis file. It computes the weights table with
"AHP weights" and the result map with "AHP weighted overlay", both from the analysis
file's judgements. Run it with the QGIS Python and the build's plug-in library:

    QT_QPA_PLATFORM=offscreen /usr/bin/python3 samples/make_model.py \
        build/lib/qgis/plugins/libtavimoplugin.so samples/suitability.model3
"""

import ctypes
import sys

from qgis.core import (QgsApplication, QgsProcessingModelAlgorithm, QgsProcessingModelChildAlgorithm,
                       QgsProcessingModelChildParameterSource, QgsProcessingModelOutput,
                       QgsProcessingModelParameter, QgsProcessingParameterFile,
                       QgsProcessingParameterMultipleLayers, QgsProcessing)
from qgis.PyQt.QtCore import QPointF


def child(model, algorithm, child_id, description, sources, outputs, x):
    step = QgsProcessingModelChildAlgorithm(algorithm)
    step.setChildId(child_id)
    step.setDescription(description)
    step.setPosition(QPointF(x, 200))
    for name, source in sources.items():
        step.addParameterSources(name, [source])
    model_outputs = {}
    for name, caption in outputs.items():
        output = QgsProcessingModelOutput(caption)
        output.setChildId(child_id)
        output.setChildOutputName(name)
        output.setPosition(QPointF(x + 100, 320))
        model_outputs[caption] = output
    step.setModelOutputs(model_outputs)
    model.addChildAlgorithm(step)


def main(library, target):
    app = QgsApplication([], False)
    app.setPrefixPath("/usr", True)
    app.initQgis()
    plugin = ctypes.CDLL(library)
    assert plugin.tavimo_processing_register() == 1

    model = QgsProcessingModelAlgorithm("AHP suitability", "tavimo", "ahp_suitability")
    model.setHelpContent({"ALG_DESC": "The weights of the analysis file's judgements and the weighted overlay "
                                      "of the criteria rasters given, in one run."})
    for parameter, x in ((QgsProcessingParameterMultipleLayers("criteria", "Criteria rasters",
                                                               QgsProcessing.TypeRaster), 100),
                         (QgsProcessingParameterFile("analysis", "Analysis file", extension="json"), 300)):
        model.addModelParameter(parameter, QgsProcessingModelParameter(parameter.name()))
        model.parameterComponent(parameter.name()).setPosition(QPointF(x, 60))

    analysis = QgsProcessingModelChildParameterSource.fromModelParameter("analysis")
    criteria = QgsProcessingModelChildParameterSource.fromModelParameter("criteria")
    child(model, "tavimo:ahpweights", "weights", "AHP weights", {"ANALYSIS": analysis},
          {"OUTPUT": "Weights"}, 100)
    child(model, "tavimo:weightedoverlay", "overlay", "AHP weighted overlay",
          {"CRITERIA": criteria, "ANALYSIS": analysis}, {"OUTPUT": "Suitability"}, 400)
    assert model.toFile(target), "cannot write " + target
    plugin.tavimo_processing_unregister()
    app.exitQgis()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

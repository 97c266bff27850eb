#pragma once

// What each parameter of the tavimo algorithms asks for: QGIS shows it in the parameter's
// tooltip in the algorithm dialog, under the parameter's caption.

class QgsProcessingParameterDefinition;

namespace tavimo::qgis::processing {

// Gives the parameter its help, by its name; returns it for addParameter.
QgsProcessingParameterDefinition* withHelp(QgsProcessingParameterDefinition* parameter);

} // namespace tavimo::qgis::processing

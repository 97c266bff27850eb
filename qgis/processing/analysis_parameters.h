#pragma once

// The analysis a Processing algorithm runs, built from its parameters in the terms of an
// analysis file, so that every check and every message is the one `tavimo run` gives.

#include "study/analysis_file.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <string>
#include <vector>

namespace tavimo::qgis::processing {

// The headers of the table of judgements: one pair per row, "row is value times as
// important as column".
QStringList judgementTableHeaders();

// Where the judgements come from; exactly one is given.
struct JudgementSource {
    QVariantList pairsTable; // row criterion, column criterion, value; row after row
    QString matrixFile;      // a preference matrix file as `tavimo weights` reads it
    QString analysisFile;    // the judgements (and descriptors) of an analysis file
};

// The criteria in the order the weights and the rasters follow. rasters is empty when
// only the weights are wanted; descriptors may then be empty too (taken from the pairs in
// the order they first appear, or "Criterion 1", ... for a matrix file).
struct CriteriaSource {
    std::vector<std::string> descriptors;
    std::vector<std::string> rasters;
};

// label names the algorithm's input in messages, where `tavimo run` names the file.
// Throws cli::AnalysisError (or QgsProcessingException for a source that is not one).
analysis::Analysis buildAnalysis(const CriteriaSource& criteria, const JudgementSource& judgements,
                                 const std::string& label);

// The result raster's format from Processing's creation options ("KEY=VALUE|KEY=VALUE",
// as the creation options widget writes them), checked as the analysis file's
// "output.options", "cog" and "overviews" are. Throws cli::AnalysisError.
algebra::OutputFormat outputFormat(const QString& creationOptions, bool cloudOptimised, bool overviews,
                                   const std::string& label);

// A parameter left empty (or only blanks), as opposed to one that holds 0.
bool isGiven(const QVariantMap& parameters, const QString& name);

// The whole number a parameter holds, lowest to highest, as the analysis file takes it:
// 2.5 or a number out of range is refused, never rounded or wrapped; one not given is
// byDefault. Throws QgsProcessingException naming the parameter.
std::int64_t wholeNumberParameter(const QVariantMap& parameters, const QString& name, std::int64_t byDefault,
                                  std::int64_t lowest, std::int64_t highest);

// "slope, land use" -> {"slope", "land use"}; blanks around each name dropped.
std::vector<std::string> splitDescriptors(const QString& text);

} // namespace tavimo::qgis::processing

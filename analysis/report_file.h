#pragma once

#include <QByteArray>

#include <memory>
#include <string>

namespace tavimo::files {
class StagedFile;
} // namespace tavimo::files

namespace tavimo::analysis {

// Writes text (UTF-8) to path in the locale's 8-bit encoding, replacing an existing file.
// The text goes to a temporary file beside path, which is renamed over path only once
// completely written: when writing fails, an old file at path is left as it was and the
// temporary file is removed. Throws std::runtime_error naming the file and the cause.
void WriteReportFile(const std::string& path, const std::string& text);

// Writes text as WriteReportFile does but leaves it staged beside path, for a report that
// must appear only together with what it describes: commitReportFile puts it in place, and
// dropping it removes it and leaves an earlier file at path as it was. Throws as
// WriteReportFile does.
std::unique_ptr<files::StagedFile> stageReportFile(const std::string& path, const std::string& text);
void commitReportFile(files::StagedFile& staged, const std::string& path);

// Writes bytes to path the same way; the message names the file as fileKind ("report file").
void writeWholeFile(const std::string& path, const QByteArray& bytes, const std::string& fileKind);

} // namespace tavimo::analysis

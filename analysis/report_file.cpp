/*
 * Replaces whole files in two steps, so that the target path holds either the old content or the
 * complete new one. The bytes first go to a staged file beside the target, and a commit then moves
 * it into place. One entry point does both at once, while the report functions also offer the
 * steps separately. File errors in either step end as a std::runtime_error with the same wording.
 */
#include "analysis/report_file.h"

#include "files/staged_file.h"

#include <QString>
#include <QTextCodec>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tavimo::analysis {

namespace {

[[noreturn]] void failWriting(const std::string& path, const std::string& fileKind, std::string cause)
{
    // The message adds its own full stop after the cause, so one already there would be doubled.
    if (!cause.empty() && cause.back() == '.') {
        cause.pop_back();
    }
    throw std::runtime_error("Cannot write the " + fileKind + " " + path + ": " + cause +
                             ". An earlier file of that name is left unchanged.");
}

[[noreturn]] void failWriting(const std::string& path, const std::string& fileKind, const files::FileError& failure)
{
    failWriting(path, fileKind, failure.systemError() != 0 ? std::strerror(failure.systemError()) : failure.what());
}

// Written beside the target and moved over it only once complete: never in place, which is
// what loses an old file.
std::unique_ptr<files::StagedFile> stageWholeFile(const std::string& path, const QByteArray& bytes,
                                                  const std::string& fileKind)
{
    auto fail = [&path, &fileKind](const std::string& cause) { failWriting(path, fileKind, cause); };
    // What fail throws is a plain std::runtime_error, not a FileError, so it passes the handler
    // below and is not wrapped twice.
    try {
        auto staged = std::make_unique<files::StagedFile>(path, files::Existing::Replace);
        // O_EXCL refuses a file or symbolic link already at the staged name instead of writing
        // through it. The process's umask narrows the mode 0666.
        const int descriptor = ::open(staged->path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            fail(std::strerror(errno));
        }
        const char* next = bytes.constData();
        std::size_t left = static_cast<std::size_t>(bytes.size());
        while (left > 0) {
            // A write may take only part of the bytes, so the loop advances by what was accepted;
            // an interrupted call is simply repeated.
            const ssize_t written = ::write(descriptor, next, left);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                // The error is saved before close can overwrite errno. A write that returns 0 sets
                // no errno, so a full disk is given as the cause.
                const int error = written < 0 ? errno : ENOSPC;
                ::close(descriptor);
                fail(std::strerror(error));
            }
            next += written;
            left -= static_cast<std::size_t>(written);
        }
        // Some file systems report a failed write only on close, so this is checked before the
        // file can be committed.
        if (::close(descriptor) != 0) {
            fail(std::strerror(errno));
        }
        return staged;
    } catch (const files::FileError& failure) {
        failWriting(path, fileKind, failure);
    }
}

QByteArray reportBytes(const std::string& text)
{
    return QTextCodec::codecForLocale()->fromUnicode(QString::fromStdString(text));
}

} // namespace

void writeWholeFile(const std::string& path, const QByteArray& bytes, const std::string& fileKind)
{
    const auto staged = stageWholeFile(path, bytes, fileKind);
    try {
        staged->commit();
    } catch (const files::FileError& failure) {
        failWriting(path, fileKind, failure);
    }
}

std::unique_ptr<files::StagedFile> stageReportFile(const std::string& path, const std::string& text)
{
    return stageWholeFile(path, reportBytes(text), "report file");
}

// The path serves only the error message; the target was fixed when the file was staged, so pass
// the same one.
void commitReportFile(files::StagedFile& staged, const std::string& path)
{
    try {
        staged.commit();
    } catch (const files::FileError& failure) {
        failWriting(path, "report file", failure);
    }
}

void WriteReportFile(const std::string& path, const std::string& text)
{
    writeWholeFile(path, reportBytes(text), "report file");
}

} // namespace tavimo::analysis

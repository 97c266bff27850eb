// Preference matrix files of `tavimo weights`: read, weighed and written as JSON, as the
// command does with a file a user hands it.

#include "analysis/preference_matrix_file.h"
#include "analysis/weights_output.h"
#include "core/ahp.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavimo;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    core::Matrix matrix;
    try {
        matrix = analysis::ReadPreferenceMatrix(in, "fuzz.txt");
    } catch (const analysis::MatrixFileError&) {
        return 0;
    }
    const int n = matrix.rows();
    core::Vector result;
    core::Int16 status = core::STATUS_OK;
    try {
        core::CalcAhpWeights(matrix, result, status);
    } catch (const std::exception&) {
        // The numerical core's faults: reported by the command as a computation error.
        return 0;
    }
    std::ostringstream out;
    cli::WriteJson({result, n, status == core::STATUS_OK}, out);
    cli::WriteSummary({result, n, status == core::STATUS_OK}, out);
    return 0;
}

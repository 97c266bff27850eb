#pragma once

// Independent pieces of work spread over the machine's cores: for searches whose results
// are gathered by index afterwards, so that they come out the same on any number of threads.

#include <cstddef>
#include <functional>

namespace tavimo::analysis {

// Calls work(i) once for every i < count, on up to `threads` threads (0: as many as the
// machine has), the calling thread among them. Returns once every call has returned; the
// first exception any call threw is thrown again then, the calls not yet begun left out.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& work, unsigned threads = 0);

} // namespace tavimo::analysis

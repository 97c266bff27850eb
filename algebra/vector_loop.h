#pragma once

// TAVIMO_VECTOR_LOOP before a function whose loops the compiler vectorises: it is compiled
// once for the baseline processor and once for AVX2, chosen when the program is loaded. Both
// give the same bits (the same IEEE operations, only more of them at once).
//
// Not under ThreadSanitizer: the loader runs the choosing function (an ifunc resolver, which
// is instrumented too) before the sanitizer's runtime is set up, and the program crashes
// before main. The baseline clone alone computes the same bits.

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TAVIMO_NO_VECTOR_CLONES
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define TAVIMO_NO_VECTOR_CLONES
#endif

#if defined(TAVIMO_NO_VECTOR_CLONES)
#define TAVIMO_VECTOR_LOOP
#define TAVIMO_WIDE_VECTOR_LOOP
#elif defined(__clang__)
// clang refuses flatten on a multiversioned function (the fuzzing build uses clang).
#define TAVIMO_VECTOR_LOOP [[gnu::target_clones("avx2", "default")]]
#define TAVIMO_WIDE_VECTOR_LOOP [[gnu::target_clones("avx512f", "avx2", "default")]]
#else
#define TAVIMO_VECTOR_LOOP [[gnu::flatten, gnu::target_clones("avx2", "default")]]
// TAVIMO_WIDE_VECTOR_LOOP also for AVX-512, for a loop whose comparisons and masks gain from
// twice the lanes and registers (the same bits again).
#define TAVIMO_WIDE_VECTOR_LOOP [[gnu::flatten, gnu::target_clones("avx512f", "avx2", "default")]]
#endif

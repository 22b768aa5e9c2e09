/*
 * On x86-64 GCC builds, zeroes the upper AVX register halves only when the running processor
 * reports AVX; elsewhere does nothing.
 */
#include "common/vector_state.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace maravel {

#if defined(__x86_64__) && defined(__GNUC__)
namespace {
__attribute__((target("avx"))) void ZeroUpperHalves() { _mm256_zeroupper(); }
}  // namespace

void ClearUpperVectorState() {
  if (__builtin_cpu_supports("avx")) ZeroUpperHalves();
}
#else
void ClearUpperVectorState() {}
#endif

}  // namespace maravel

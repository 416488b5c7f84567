/*
 * Sets two glibc heap thresholds for the whole process, which also stops glibc from adjusting them
 * itself.
 */
#include "memoria_processo.h"

#include <malloc.h>

namespace brivanto {

namespace {

constexpr int sogliaRestituzione = 64 << 20;
constexpr int sogliaMappatura = 32 << 20;

}  // namespace

void tieniMemoriaLiberata() {
  mallopt(M_TRIM_THRESHOLD, sogliaRestituzione);
  mallopt(M_MMAP_THRESHOLD, sogliaMappatura);
}

}  // namespace brivanto

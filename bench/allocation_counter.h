// Counts the process's heap allocations, so benchmarks can report allocations per steady step.
#pragma once

namespace bench {

// Allocations made through operator new since the program started.
long allocationCount();

}  // namespace bench

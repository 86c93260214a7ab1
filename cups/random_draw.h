// Draws from the process-wide 48-bit random generator, the only source of chance in a cup.
#pragma once

#include <cstdlib>

namespace cups {

// One fresh non-negative draw reduced modulo n (n > 0).
inline long drawModulo(long n) {
    return lrand48() % n;
}

}  // namespace cups

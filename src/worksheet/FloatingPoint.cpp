/*
 * Clears every floating-point status flag on construction; a later check turns a watched fault
 * into FloatingPointError, reporting division by zero first, then overflow, then an invalid
 * operation.
 */
#include "FloatingPoint.h"

#include <cfenv>

namespace {
constexpr int watchedFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

FloatingPointCheck::FloatingPointCheck()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

void FloatingPointCheck::raiseIfFaulted() const
{
    const int raised = std::fetestexcept(watchedFaults);
    if (raised == 0)
        return;
    // All flags are cleared before throwing, so the next check starts clean.
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & FE_DIVBYZERO)
        throw FloatingPointError(QStringLiteral("floating-point division by zero"));
    if (raised & FE_OVERFLOW)
        throw FloatingPointError(QStringLiteral("floating-point overflow"));
    throw FloatingPointError(QStringLiteral("invalid floating-point operation"));
}

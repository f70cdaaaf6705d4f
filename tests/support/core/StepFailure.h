#pragma once

#include "common/Result.h"

#include <QString>

// The message of the failure a step met, in the current language; "" when
// it succeeded.
template <typename F> QString stepFailure(F&& step) {
    const auto result = step();
    return result ? QString() : result.failure().message();
}

#pragma once

#include "common/AppError.h"
#include "common/Result.h"

#include <QString>
#include <type_traits>

// The message of the failure a step met, in the current language; "" when
// it succeeded. A layer below that still throws its failure counts the same,
// so a test says what failed, not how it travelled.
template <typename F> QString stepFailure(F&& step) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            step();
        } else {
            const auto result = step();
            if (!result)
                return result.failure().message();
        }
        return QString();
    } catch (const AppError& error) {
        return error.message();
    }
}

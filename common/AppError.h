#pragma once

#include "common/Result.h"

#include <QString>
#include <optional>
#include <stdexcept>

// Being replaced by Result: a failure that ends the current handler; the
// caller reports it through the default exception message (see
// reportErrors).
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    explicit AppError(const Failure& failure)
        : std::runtime_error(failure.message().toStdString()), m_message(failure.message()),
          m_failure(failure) {}
    const QString& message() const { return m_message; }
    const std::optional<Failure>& failure() const { return m_failure; }

private:
    QString m_message;
    std::optional<Failure> m_failure;
};

// Until every caller hands a Result on: its value, or its failure thrown.
template <typename T> T orThrow(Result<T> result) {
    if (!result)
        throw AppError(result.failure());
    return std::move(result).value();
}
inline void orThrow(const Status& status) {
    if (!status)
        throw AppError(status.failure());
}

#pragma once

#include <QString>
#include <stdexcept>

// A failure that ends the current handler; the caller reports it through the
// default exception message (see reportErrors).
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

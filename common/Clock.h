#pragma once

#include <QDate>
#include <QDateTime>

// The system clock; tests set a fixed time.
namespace Clock {
QDateTime now();
QDate today();
void setFixed(const QDateTime& time); // an invalid time restores the system clock
} // namespace Clock

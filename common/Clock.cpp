/*
 * Lets a fixed time stand in for the system clock, for now() and today() alike, while it is valid.
 */
#include "common/Clock.h"

namespace {
QDateTime g_fixed;
}

namespace Clock {
QDateTime now() {
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}
QDate today() {
    return now().date();
}
void setFixed(const QDateTime& time) {
    g_fixed = time;
}
} // namespace Clock

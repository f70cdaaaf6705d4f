#pragma once

#include <QDate>

enum class WarrantyStatus { Valid, Expired, LastDay };

// Today and the end date compared as "yyyy.mm.dd" texts.
WarrantyStatus warrantyStatus(const QDate& today, const QDate& endDate);

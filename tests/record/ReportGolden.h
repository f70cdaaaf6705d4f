#pragma once

#include "core/OwnerListInput.h"

#include <QWidget>
#include <memory>

// A complete owner record as the print command gathers it, and one that
// holds nothing but the owner's name.
namespace ReportGolden {
OwnerListInput fullRecord();
OwnerListInput nameOnly(const QString& owner);
// A window holding the controls the print command reads, by objectName,
// showing the input's texts; CBDHCP shows dhcpChecked.
std::unique_ptr<QWidget> window(const OwnerListInput& input);
} // namespace ReportGolden

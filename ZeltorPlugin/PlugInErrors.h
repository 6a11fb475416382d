#pragma once

#include "Product.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace ZeltorPlugin {

// The sources the plug-in's errors carry.
inline const QString kPlugInSource = QStringLiteral("DravikZeltor.CZeltorPlugIn");
inline const QString kSetupSource = QStringLiteral("DravikZeltor.CZeltorSetup");

// Application error numbers of the plug-in object and its test catalogue.
enum EPlugInError : int32_t {
    eePlugInNotInitialized = static_cast<int32_t>(0x8004A229),
    eeTemplateNotFound = Zeltor::kTemplateNotFound,
    eeTemplateInvalid = static_cast<int32_t>(0x8004A22C),
    eeTestNotFound = static_cast<int32_t>(0x8004A233),
    eeTemplateFileError = static_cast<int32_t>(0x8004A28F),
};

// Raises eeTemplateInvalid with a description that names the template file and what is wrong
// with it, so that the user learns which file to mend and where.
[[noreturn]] void raiseTemplateInvalid(const QString& templatePath, const QString& reason);
// Raises eeTemplateFileError with `reason` (which names the file) after the error's own text.
[[noreturn]] void raiseTemplateUnreadable(const QString& reason);

// Raises the error being handled on: one whose number is listed unchanged, every other wrapped with
// `source` through the host's error service. Call only while an exception is being handled
// (com::passFailureOn).
[[noreturn]] void raiseListedOrWrapped(std::initializer_list<int32_t> passedNumbers, const QString& source);

} // namespace ZeltorPlugin

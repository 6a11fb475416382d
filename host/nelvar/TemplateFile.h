#pragma once

#include <QString>

namespace host {
class RegistryData;
}

// The plug-in's test template file as the host's registry sets it: the path in the installation
// key's value "Configuration", or, where that is missing or empty, the plug-in's own template next
// to its library; for the user: the path, or what stands for the plug-in's own.
QString templateFileText(const host::RegistryData& registry);

// Why the plug-in found no test template, for the user: the file it looked for and the registry
// value that names it, or that names none, so that the plug-in's own template was looked for.
QString missingTemplateText(const host::RegistryData& registry);

#pragma once

#include <QString>

#include <cstdint>

namespace Nelvar {
class IXmlElement;
}

namespace ZeltorTests {

// Reads the first child `name` of `element` as a whole number: its text is one number ("." as
// decimal point) rounded halves to even. A text that is not a number raises type mismatch (13), a
// value beyond 32 bits overflow (6), both naming the child and its text. Without such a child
// `value` keeps what it held.
void readWholeNumberChild(const Nelvar::IXmlElement& element, const QString& name, int32_t& value);

} // namespace ZeltorTests

/*
 * Holds one variant value (empty, null, boolean, number, text, object or array) and converts it on
 * request, throwing the error a conversion cannot meet. Every numeric conversion goes through
 * numericValue. Copies of a value share its array until the non-const accessor copies it on the
 * first change. Elements are reached through offsetOf, which turns an index counted from the lower
 * bound, or a row and column, into a place in one flat vector.
 */
#include "Value.h"

#include "Error.h"
#include "format/Format.h"

#include <cmath>
#include <limits>

namespace com {

namespace {

// Merges several lambdas into one visitor for std::visit.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Compilers without class template argument deduction for aggregates (clang before 17) need it.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Empty counts as 0 and True as -1. Text counts only when it is one number as a whole. Null,
// objects and arrays fail with a type mismatch.
double numericValue(const Value::Storage& storage)
{
    return std::visit(
        Overloaded{
            [](const Value::EmptyTag&) { return 0.0; },
            [](bool v) { return v ? -1.0 : 0.0; },
            [](int16_t v) { return static_cast<double>(v); },
            [](int32_t v) { return static_cast<double>(v); },
            [](float v) { return static_cast<double>(v); },
            [](double v) { return v; },
            [](const QString& v) -> double {
                // Text such as " 12 " passes and reads as 12, but "12abc" fails here even though
                // leadingNumber alone would read 12 from it.
                if (!format::isNumeric(v))
                    throw Error::typeMismatch();
                return format::leadingNumber(v);
            },
            [](const auto&) -> double { throw Error::typeMismatch(); },
        },
        storage);
}

} // namespace

// A one-dimensional array has columns 0, and its first element sits at index lowerBound.
Value::Value(std::vector<Value> items, int32_t lowerBound)
    : m_storage(std::make_shared<ValueArray>(ValueArray{std::move(items), lowerBound, 0}))
{
}

Value Value::null()
{
    Value v;
    v.m_storage = NullTag{};
    return v;
}

// Rows and columns count from 0, and elements are kept row by row, so a 3 by 4 array holds 12
// items. Zero rows is allowed; zero columns is not.
Value Value::make2D(int32_t rows, int32_t columns)
{
    if (rows < 0 || columns <= 0)
        throw Error::subscript();
    Value v(std::vector<Value>(static_cast<size_t>(rows) * static_cast<size_t>(columns)));
    v.array().columns = columns;
    return v;
}

bool Value::isNumeric() const
{
    switch (type()) {
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double:
        return true;
    default:
        return false;
    }
}

// "True" and "False" are matched in any case; any other text must be a number, and any non-zero
// number is true.
bool Value::toBool() const
{
    if (const auto* text = std::get_if<QString>(&m_storage)) {
        if (text->compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text->compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return numericValue(m_storage) != 0.0;
}

// Any other type is rounded through its double, halves to even (2.5 gives 2, 3.5 gives 4). Outside
// the 16-bit range it fails with overflow.
int16_t Value::toInt16() const
{
    if (const auto* v = std::get_if<int16_t>(&m_storage))
        return *v;
    return format::toInt16(numericValue(m_storage));
}

int32_t Value::toInt32() const
{
    if (const auto* v = std::get_if<int32_t>(&m_storage))
        return *v;
    return format::toInt32(numericValue(m_storage));
}

// A finite double beyond the float range fails with overflow, while infinities and NaN pass
// through.
float Value::toFloat() const
{
    const double v = numericValue(m_storage);
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        throw Error::overflow();
    return static_cast<float>(v);
}

double Value::toDouble() const
{
    return numericValue(m_storage);
}

// Single uses 7 significant digits and Double uses 15.
QString Value::toString() const
{
    return std::visit(
        Overloaded{
            [](const EmptyTag&) { return QString(); },
            [](const NullTag&) -> QString { throw Error(errInvalidCall, {}, QStringLiteral("Invalid use of Null")); },
            [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); },
            [](int16_t v) { return QString::number(v); },
            [](int32_t v) { return QString::number(v); },
            [](float v) { return format::generalText(v); },
            [](double v) { return format::generalText(v); },
            [](const QString& v) { return v; },
            [](const auto&) -> QString { throw Error::typeMismatch(); },
        },
        m_storage);
}

Value::ObjectRef Value::toObject() const
{
    if (isEmpty() || isNull())
        return nullptr;
    if (const auto* object = std::get_if<ObjectRef>(&m_storage))
        return *object;
    throw Error::typeMismatch();
}

const ValueArray& Value::array() const
{
    if (const auto* a = std::get_if<Array>(&m_storage); a && *a)
        return **a;
    throw Error::typeMismatch();
}

ValueArray& Value::array()
{
    if (auto* a = std::get_if<Array>(&m_storage); a && *a) {
        // Copies share an array until one of them is changed: that one gets its own copy.
        if (a->use_count() > 1)
            *a = std::make_shared<ValueArray>(**a);
        return **a;
    }
    throw Error::typeMismatch();
}

const Value& Value::at(int32_t index) const
{
    const ValueArray& a = array();
    return a.items[offsetOf(a, index)];
}

Value& Value::at(int32_t index)
{
    ValueArray& a = array();
    return a.items[offsetOf(a, index)];
}

const Value& Value::at2D(int32_t row, int32_t column) const
{
    const ValueArray& a = array();
    return a.items[offsetOf(a, row, column)];
}

Value& Value::at2D(int32_t row, int32_t column)
{
    ValueArray& a = array();
    return a.items[offsetOf(a, row, column)];
}

// With lower bound 3, index 5 is offset 2. The 64-bit difference keeps indexes near the 32-bit
// limits from wrapping. A two-dimensional array refuses a single index.
size_t Value::offsetOf(const ValueArray& a, int32_t index)
{
    const int64_t offset = static_cast<int64_t>(index) - a.lowerBound;
    if (a.isTwoDimensional() || offset < 0 || offset >= static_cast<int64_t>(a.items.size()))
        throw Error::subscript();
    return static_cast<size_t>(offset);
}

// No row count is stored, so a row past the last one is caught only when the offset reaches the
// element count. With 4 columns, row 2, column 1 is offset 9.
size_t Value::offsetOf(const ValueArray& a, int32_t row, int32_t column)
{
    if (!a.isTwoDimensional() || row < 0 || column < 0 || column >= a.columns)
        throw Error::subscript();
    const size_t offset = static_cast<size_t>(row) * static_cast<size_t>(a.columns) + static_cast<size_t>(column);
    if (offset >= a.items.size())
        throw Error::subscript();
    return offset;
}

// Other values compare their variant alternative first, so Integer 1 and Long 1 are unequal.
bool Value::operator==(const Value& other) const
{
    if (isArray() && other.isArray()) {
        const ValueArray& a = array();
        const ValueArray& b = other.array();
        return a.lowerBound == b.lowerBound && a.columns == b.columns && a.items == b.items;
    }
    return m_storage == other.m_storage;
}

} // namespace com

/*
 * Holds the registry in memory as hives of keys, each key a list of named values with a case-blind
 * index. Hives and keys are found by a linear, case-blind scan. ensureKey and ensureHive create
 * whatever is missing, and addKey appends keys as the file reader hands them over. Parents and
 * children are separate entries of a hive, so deleteKey removes a key by matching its path prefix.
 */
#include "RegistryData.h"

#include "format/Format.h"

#include <algorithm>

namespace host {

namespace {

auto sameNameAs(const QString& name)
{
    // The predicate holds a reference to name, so it serves only while that name lives, as it does
    // in the single find_if of each caller.
    return [&name](const QString& other) { return sameRegistryName(other, name); };
}

} // namespace

QString RegistryValue::toText() const
{
    return type == Type::Dword ? format::valueToText(com::Value(number)) : text;
}

const RegistryValue* RegistryKey::value(const QString& name) const
{
    const auto position = m_positions.find(name);
    return position == m_positions.end() ? nullptr : &m_values[position->second].value;
}

void RegistryKey::setValue(const QString& name, RegistryValue value)
{
    // A name already present, in any case, only has its value replaced, so the name keeps the case
    // of its first writing and its place in the order.
    if (const auto position = m_positions.find(name); position != m_positions.end()) {
        m_values[position->second].value = std::move(value);
        return;
    }
    m_values.push_back({name, std::move(value)});
    m_positions.emplace(name, m_values.size() - 1);
}

const RegistryKey* RegistryData::findKey(const RegistryKeyPath& key) const
{
    const auto hive = std::ranges::find_if(m_hives, sameNameAs(key.hive), &RegistryHive::name);
    if (hive == m_hives.end())
        return nullptr;
    const auto found = std::ranges::find_if(hive->keys, sameNameAs(key.path), &RegistryKey::path);
    return found == hive->keys.end() ? nullptr : &*found;
}

RegistryKey& RegistryData::ensureKey(const RegistryKeyPath& key)
{
    RegistryHive& hive = ensureHive(key.hive);
    RegistryKey* result = nullptr;
    // For "a\b\c" the loop finds or appends "a", then "a\b", then "a\b\c". Only the pointer from
    // the last pass is returned, so no pointer taken before a later emplace_back moves the vector
    // is used.
    for (const QString& path : key.pathAndParents()) {
        const auto found = std::ranges::find_if(hive.keys, sameNameAs(path), &RegistryKey::path);
        result = found != hive.keys.end() ? &*found : &hive.keys.emplace_back(path);
    }
    return *result;
}

bool RegistryData::deleteKey(const RegistryKeyPath& key)
{
    const auto hive = std::ranges::find_if(m_hives, sameNameAs(key.hive), &RegistryHive::name);
    if (hive == m_hives.end())
        return false;
    // Matches by path prefix: deleting "a\b" also removes "a\b\c" but keeps "a\bc".
    return std::erase_if(hive->keys, [&](const RegistryKey& entry) {
               return isRegistryPathWithin(entry.path(), key.path);
           }) > 0;
}

void RegistryData::addKey(const QString& hive, RegistryKey key)
{
    // Appends without looking for an existing key of that path.
    ensureHive(hive).keys.push_back(std::move(key));
}

RegistryHive& RegistryData::ensureHive(const QString& name)
{
    const auto hive = std::ranges::find_if(m_hives, sameNameAs(name), &RegistryHive::name);
    return hive != m_hives.end() ? *hive : m_hives.emplace_back(RegistryHive{name, {}});
}

} // namespace host

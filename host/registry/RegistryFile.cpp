/*
 * Reads and writes the registry as a JSON file. read() parses the whole file into RegistryData
 * through RegistryFileReader, which raises kRegistryFileError naming the file at the first fault.
 * change() creates the folder, takes the lock file, loads the current contents and runs the edit.
 * It writes the result back only when the edit reports a change. write() rebuilds the JSON
 * document from hives, keys and values and hands the bytes to writeWholeFile, and a missing file
 * loads as an empty registry.
 */
#include "RegistryFile.h"

#include "HostErrors.h"
#include "files/FileLock.h"
#include "files/RegularFile.h"
#include "files/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace host {

namespace {

const QString kSource = QStringLiteral("Nelvar.Registry");
const QString kTypeField = QStringLiteral("type");
const QString kDataField = QStringLiteral("data");
const QString kDwordType = QStringLiteral("dword");
const QString kTextType = QStringLiteral("sz");
// The largest registry file read: a registry holds a few keys of a few values, some kilobytes.
constexpr qint64 kLargestFileMiB = 16;

// Turns parsed JSON into RegistryData and stops at the first fault with an error that names the
// file and the part that is wrong.
class RegistryFileReader {
public:
    explicit RegistryFileReader(const QString& path) : m_path(path) {}

    RegistryData read(const QByteArray& bytes) const
    {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
        // A syntax error reports the JSON parser's message and the byte offset where parsing
        // stopped.
        if (parseError.error != QJsonParseError::NoError)
            fail(QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
        if (!document.isObject())
            fail(QStringLiteral("the file holds no object of hives"));

        RegistryData data;
        const QJsonObject hives = document.object();
        // Every top-level member is a hive and every member of a hive is a key named by its full
        // path. The reader creates no parents itself; it keeps the keys as listed.
        for (auto hive = hives.begin(); hive != hives.end(); ++hive) {
            if (!hive->isObject())
                fail(QStringLiteral("hive \"%1\" is not an object of keys").arg(hive.key()));
            const QJsonObject keys = hive->toObject();
            for (auto key = keys.begin(); key != keys.end(); ++key)
                data.addKey(hive.key(), readKey(hive.key(), key.key(), key.value()));
        }
        return data;
    }

private:
    RegistryKey readKey(const QString& hive, const QString& path, const QJsonValue& json) const
    {
        if (!json.isObject())
            fail(QStringLiteral("key \"%1\\%2\" is not an object of values").arg(hive, path));
        RegistryKey key(path);
        const QJsonObject values = json.toObject();
        for (auto value = values.begin(); value != values.end(); ++value)
            key.setValue(value.key(), readValue(value.value(), [&] {
                return QStringLiteral("value \"%1\" of key \"%2\\%3\"").arg(value.key(), hive, path);
            }));
        return key;
    }

    template <typename Describe>
    RegistryValue readValue(const QJsonValue& json, Describe describe) const
    {
        // A value that is not an object reads as an empty object, which has neither type nor data
        // and so is rejected below.
        const QJsonObject value = json.toObject();
        const QString type = value.value(kTypeField).toString();
        const QJsonValue data = value.value(kDataField);
        if (type == kTextType && data.isString())
            return RegistryValue::sz(data.toString());
        // JSON numbers arrive as doubles: 5 is taken, while 5.5 (not whole) and 2147483648 (above
        // the int32 maximum) fall through to the failure.
        if (type == kDwordType && data.isDouble()) {
            const double number = data.toDouble();
            if (number == std::trunc(number) && number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max())
                return RegistryValue::dword(static_cast<int32_t>(number));
        }
        // fail never returns, so this path needs no return value.
        fail(describe() + QStringLiteral(" is not a dword or sz value"));
    }

    [[noreturn]] void fail(const QString& fault) const
    {
        errors::raise(errors::kRegistryFileError, kSource,
                      QStringLiteral("%1 is not a valid registry file: %2").arg(m_path, fault));
    }

    const QString& m_path;
};

QJsonObject toJson(const RegistryValue& value)
{
    // A dword is written as a JSON number, which holds every int32 exactly, so it reads back
    // unchanged.
    if (value.type == RegistryValue::Type::Dword)
        return {{kTypeField, kDwordType}, {kDataField, value.number}};
    return {{kTypeField, kTextType}, {kDataField, value.text}};
}

[[noreturn]] void raiseFileError(const QString& path, const QString& reason)
{
    errors::raise(errors::kRegistryFileError, kSource, path + QStringLiteral(": ") + reason);
}

} // namespace

QString RegistryFile::configuredPath()
{
    // An empty NELVAR_REGISTRY counts as unset and falls back to the configuration folder.
    const QString configured = qEnvironmentVariable("NELVAR_REGISTRY");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/nelvar/registry.json");
}

RegistryFile::RegistryFile(QString path)
    : m_path(std::move(path))
{
}

std::shared_ptr<const RegistryData> RegistryFile::read() const
{
    return std::make_shared<const RegistryData>(load());
}

QString RegistryFile::lockPath() const
{
    return m_path + QStringLiteral(".lock");
}

std::shared_ptr<const RegistryData> RegistryFile::change(const Edit& edit) const
{
    // The folder is made before the lock is taken because the lock file lives in that same folder.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        raiseFileError(m_path, QStringLiteral("its folder cannot be created"));
    // The lock object lives to the end of this call, so loading, editing and writing all happen
    // while it is held.
    const FileLock lock(lockPath(), kLockPatience);
    if (!lock.failure().isEmpty())
        raiseFileError(m_path, QStringLiteral("nothing was changed, as its lock %1 could not be taken: %2")
                                   .arg(lockPath(), lock.failure()));
    // The file is read again under the lock rather than reusing an earlier reading, so the edit
    // starts from what the last writer left.
    auto data = std::make_shared<RegistryData>(load());
    // An edit that returns false, or that raises, writes nothing; after a false the caller still
    // gets the fresh reading.
    if (edit(*data))
        write(*data);
    return data;
}

RegistryData RegistryFile::load() const
{
    // A missing file is an empty registry, not an error. readRegularFile raises for a file beyond
    // kLargestFileMiB or one that is not a regular file.
    if (!QFileInfo::exists(m_path))
        return {};
    return RegistryFileReader(m_path).read(
        readRegularFile(m_path, kLargestFileMiB, errors::kRegistryFileError, kSource));
}

void RegistryFile::write(const RegistryData& data) const
{
    QJsonObject hives;
    // QJsonObject keeps its members sorted by name, so the file lists hives, keys and values in
    // name order rather than in the order RegistryKey keeps.
    for (const RegistryHive& hive : data.hives()) {
        QJsonObject keys;
        for (const RegistryKey& key : hive.keys) {
            QJsonObject values;
            for (const NamedRegistryValue& value : key.values())
                values.insert(value.name, toJson(value.value));
            keys.insert(key.path(), values);
        }
        hives.insert(hive.name, keys);
    }

    const QByteArray bytes = QJsonDocument(hives).toJson(QJsonDocument::Indented);
    // A failed write is raised with the reason writeWholeFile gives.
    if (const QString failure = writeWholeFile(m_path, bytes); !failure.isEmpty())
        raiseFileError(m_path, failure);
}

} // namespace host

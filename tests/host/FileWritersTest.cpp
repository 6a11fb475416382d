#include "CaughtError.h"
#include "FileSizeLimit.h"
#include "FullFilesystem.h"

#include "HostErrors.h"
#include "files/PictureFile.h"
#include "registry/RegistryData.h"
#include "registry/RegistryFile.h"
#include "report/HostReport.h"
#include "xml/XmlService.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each file below is larger than Qt's write buffer of 16 KiB, so that it goes to the system in
// writes of more than the buffer, whose shortfall Qt does not report, as well as in small ones.
// Text that does not repeat, as a file that compression cannot shrink.
QString distinctText(int lines)
{
    QString text;
    for (int line = 0; line < lines; ++line)
        text += QStringLiteral("Breath %1: tidal volume %2 ml\n").arg(line).arg(line * 7919 % 1000);
    return text;
}

// A registry file whose one value holds the text.
QByteArray registryHolding(const QByteArray& text)
{
    const QJsonObject value{{QStringLiteral("type"), QStringLiteral("sz")},
                            {QStringLiteral("data"), QString::fromUtf8(text)}};
    const QJsonObject key{{QStringLiteral("Text"), value}};
    const QJsonObject hive{{QStringLiteral("Software\\Earlier"), key}};
    return QJsonDocument(QJsonObject{{QStringLiteral("HKEY_CURRENT_USER"), hive}}).toJson();
}

// One of the host's file writers: writes its file at the path, raising what it raises. A writer
// that changes its file (the registry) reads it first, so its earlier file is one of its kind
// holding the earlier text, and it keeps the lock it changes the file under in a file beside it.
struct Writer {
    const char* name;
    int32_t errorNumber;
    std::function<void(const QString& path)> write;
    std::function<QByteArray(const QByteArray& text)> earlierFile = [](const QByteArray& text) { return text; };
    std::function<QString(const QString& path)> lockOf = [](const QString&) { return QString(); };
};

// The files in the folder of the target but the writer's lock.
QStringList filesBeside(const QString& target, const Writer& writer)
{
    QStringList files = QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden);
    files.removeOne(QFileInfo(writer.lockOf(target)).fileName());
    return files;
}

const Writer kWriters[] = {
    {"saved result", host::errors::kPathFileAccess,
     [](const QString& path) {
         host::XmlService service;
         const auto document = service.CreateDocument();
         const auto root = document->CreateElement(QStringLiteral("TestElement"));
         root->AddChildElement(QStringLiteral("Comment"), distinctText(1000));
         document->setDocumentElement(root);
         std::dynamic_pointer_cast<Nelvar::IXmlFile>(document)->Save(path);
     }},
    {"registry", host::errors::kRegistryFileError,
     [](const QString& path) {
         host::RegistryData data;
         data.ensureKey({QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Nelvar")})
             .setValue(QStringLiteral("Notes"), host::RegistryValue::sz(distinctText(1000)));
         host::RegistryFile(path).change([&data](host::RegistryData& registry) {
             registry = data;
             return true;
         });
     },
     registryHolding,
     [](const QString& path) { return host::RegistryFile(path).lockPath(); }},
    {"report", host::errors::kPathFileAccess,
     [](const QString& path) {
         host::HostReport report(path);
         for (int page = 0; page < 4; ++page) {
             report.PrintText(distinctText(300), 1200, 1200, 9000, 14000, false, false, false);
             report.NewPage();
         }
         report.finish();
     }},
    {"picture", host::errors::kPathFileAccess,
     [](const QString& path) {
         QImage noise(160, 120, QImage::Format_RGB32);
         for (int y = 0; y < noise.height(); ++y)
             for (int x = 0; x < noise.width(); ++x)
                 noise.setPixel(x, y, static_cast<QRgb>((x * 2654435761U) ^ (y * 40503U)));
         if (const QString failure = host::writePictureFile(QPixmap::fromImage(noise), path); !failure.isEmpty())
             host::errors::raise(host::errors::kPathFileAccess, QStringLiteral("test"), path + ": " + failure);
     }},
};

TEST(FileWriters, OnAFullDiskKeepTheEarlierFileAndNameItAndTheReason)
{
    const QByteArray earlier("the earlier file, which must outlive a full disk");
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const FullFilesystem disk;
        SKIP_UNLESS_MOUNTED(disk);
        const QString name = QStringLiteral("earlier");
        ASSERT_TRUE(disk.writeFile(name, writer.earlierFile(earlier)));
        ASSERT_TRUE(disk.fill());

        const com::Error error = caughtError([&] { writer.write(disk.filePath(name)); });

        EXPECT_EQ(error.number(), writer.errorNumber);
        EXPECT_TRUE(error.description().contains(disk.filePath(name))) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(QStringLiteral("No space left on device")))
            << error.description().toStdString();
        EXPECT_EQ(disk.contents(name), writer.earlierFile(earlier));
        // Nothing half-written is left beside it.
        EXPECT_EQ(filesBeside(disk.filePath(name), writer).size(), 2);
    }
}

// A write the system takes only in part, as a disk that fills up does: each writer fails naming
// the file and the system's reason, and the earlier file, larger than what fits, is as it was.
TEST(FileWriters, OnAShortWriteKeepTheEarlierFileAndNameItAndTheReason)
{
    const QByteArray earlier = distinctText(2000).toUtf8();
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("earlier"));
        QFile file(path);
        const QByteArray earlierFile = writer.earlierFile(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(earlierFile) == earlierFile.size());
        file.close();

        com::Error error(0, {}, {});
        {
            const FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.limited());
            error = caughtError([&] { writer.write(path); });
        }

        EXPECT_EQ(error.number(), writer.errorNumber);
        EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(QStringLiteral("File too large"))) << error.description().toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlierFile);
        EXPECT_EQ(filesBeside(path, writer), QStringList{QStringLiteral("earlier")});
        // Without the limit the same file is written whole, and larger than the limit.
        writer.write(path);
        EXPECT_GT(QFileInfo(path).size(), 16 * 1024);
    }
}

TEST(FileWriters, ReplaceTheEarlierFileWholeWhenThereIsRoom)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const FullFilesystem disk;
        SKIP_UNLESS_MOUNTED(disk);
        const QString name = QStringLiteral("earlier");
        const QByteArray earlier = writer.earlierFile("earlier");
        ASSERT_TRUE(disk.writeFile(name, earlier));

        writer.write(disk.filePath(name));

        EXPECT_GT(disk.contents(name).size(), earlier.size());
        EXPECT_EQ(filesBeside(disk.filePath(name), writer).size(), 1);
    }
}

TEST(FileWriters, LeaveAReadOnlyFileOrAFolderAsItWasAndSayWhy)
{
    struct Case {
        const char* name;
        std::function<void(const QString& path)> prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only file", [](const QString& path) { QFile::setPermissions(path, QFile::ReadOwner); },
         "read-only"},
        {"folder", [](const QString& path) { QFile::remove(path); QDir().mkdir(path); }, "folder"},
    };
    for (const Writer& writer : kWriters) {
        for (const Case& target : cases) {
            SCOPED_TRACE(std::string(writer.name) + ", " + target.name);
            const FullFilesystem disk;
            SKIP_UNLESS_MOUNTED(disk);
            const QString path = disk.filePath(QStringLiteral("target"));
            const QByteArray earlier = writer.earlierFile("earlier");
            ASSERT_TRUE(disk.writeFile(QStringLiteral("target"), earlier));
            target.prepare(path);

            const com::Error error = caughtError([&] { writer.write(path); });

            EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QLatin1String(target.reason))) << error.description().toStdString();
            if (QFileInfo(path).isFile()) {
                EXPECT_EQ(disk.contents(QStringLiteral("target")), earlier);
            }
        }
    }
}

} // namespace

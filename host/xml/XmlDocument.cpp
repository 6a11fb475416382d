/*
 * Holds an XML document as a shared state that every element handed out keeps alive, and builds,
 * parses, loads and saves it. Each load replaces the state with a fresh one, so elements taken
 * earlier stay valid but belong to the old document.
 */
#include "XmlDocument.h"

#include "XmlElement.h"
#include "XmlName.h"

#include "HostErrors.h"
#include "files/RegularFile.h"
#include "files/WholeFile.h"

#include "com/Error.h"

#include <QFileInfo>

namespace host {

namespace {

const QString kSource = QStringLiteral("Nelvar.XmlDocument");
// The largest file a document reads: far beyond any record or template, and a bound on what a
// wrong path (a log, a disk image) makes the program take in.
constexpr qint64 kLargestFileMiB = 512;

[[noreturn]] void raiseFileAccess(const QString& path, const QString& reason)
{
    errors::raise(errors::kPathFileAccess, kSource, path + QStringLiteral(": ") + reason);
}

} // namespace

XmlDocument::XmlDocument()
    : m_state(std::make_shared<XmlDocumentState>())
{
}

std::shared_ptr<Nelvar::IXmlElement> XmlDocument::CreateElement(const QString& name)
{
    // The name is checked before anything is created, and the new element waits detached inside
    // the state until it is appended or made the root.
    requireXmlName(name, kSource);
    return std::make_shared<XmlElement>(m_state, m_state->newDetachedElement(name));
}

std::shared_ptr<Nelvar::IXmlElement> XmlDocument::DocumentElement() const
{
    const pugi::xml_node root = m_state->rootElement();
    if (!root)
        return nullptr;
    return std::make_shared<XmlElement>(m_state, root);
}

void XmlDocument::setDocumentElement(const std::shared_ptr<Nelvar::IXmlElement>& element)
{
    m_state->setRootElement(element ? elementNodeOf(element, *m_state, kSource) : pugi::xml_node());
}

QString XmlDocument::Xml() const
{
    return QString::fromUtf8(m_state->serialized());
}

void XmlDocument::LoadXml(const QString& text)
{
    m_state = XmlDocumentState::parse(text.toUtf8(), pugi::encoding_utf8, QStringLiteral("XML text"));
}

void XmlDocument::Load(const QString& path)
{
    // An absent file is told apart from one that exists but cannot be read, so each gets its own
    // error.
    if (!QFileInfo::exists(path))
        errors::raise(com::errFileNotFound, kSource, path);
    const QByteArray bytes = readRegularFile(path, kLargestFileMiB, errors::kPathFileAccess, kSource);
    // For a file the parser detects the encoding from the bytes; text from LoadXml is always
    // handed over as UTF-8.
    m_state = XmlDocumentState::parse(bytes, pugi::encoding_auto, path);
}

void XmlDocument::Save(const QString& path) const
{
    if (const QString failure = writeWholeFile(path, m_state->serialized()); !failure.isEmpty())
        raiseFileAccess(path, failure);
}

} // namespace host

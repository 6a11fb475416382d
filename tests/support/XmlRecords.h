#pragma once

#include "HostServices.h"
#include "Xml.h"

#include <QString>

#include <memory>

// Records as a test reads and writes them: texts loaded into a document, and the text of what a
// record saves. Without a document, each call takes a new one of the host's XML service.

// The root element of the text, loaded into the document.
inline std::shared_ptr<Nelvar::IXmlElement> parsed(const std::shared_ptr<Nelvar::IXmlDocument>& document,
                                                   const QString& xml)
{
    document->LoadXml(xml);
    return document->DocumentElement();
}

inline std::shared_ptr<Nelvar::IXmlElement> parsed(const QString& xml)
{
    return parsed(Nelvar::xmlService().CreateDocument(), xml);
}

// The document's text with the element as its root.
inline QString xmlOf(const std::shared_ptr<Nelvar::IXmlDocument>& document,
                     const std::shared_ptr<Nelvar::IXmlElement>& element)
{
    document->setDocumentElement(element);
    return document->Xml();
}

// The document's text with what the record saves into it as its root; empty when it saves nothing.
template <typename Record>
QString savedXml(const std::shared_ptr<Nelvar::IXmlDocument>& document, Record&& record)
{
    const auto element = record.Save(document);
    return element ? xmlOf(document, element) : QString();
}

template <typename Record>
QString savedXml(Record&& record)
{
    return savedXml(Nelvar::xmlService().CreateDocument(), record);
}

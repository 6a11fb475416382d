/*
 * Keeps the font name the printers set, together with its resolved family, and builds the QFont
 * that prints it.
 */
#include "report/ReportFont.h"

#include "report/ReportFontFamilies.h"

namespace host {

// m_name is declared before m_family, so it already holds the default name when the family is
// resolved.
ReportFont::ReportFont() : m_family(reportFontFamily(m_name)) {}

void ReportFont::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    m_family = reportFontFamily(name);
}

QFont ReportFont::toQFont() const
{
    QFont font(m_family);
    if (m_size > 0.0f)
        font.setPointSizeF(m_size);
    font.setBold(m_bold);
    font.setItalic(m_italic);
    return font;
}

} // namespace host

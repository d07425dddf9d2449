#pragma once

#include <QByteArray>
#include <QString>

namespace dorvane::platform::pdf {

// One TrueType face known to the font database, addressed by family and
// weight. Made from the font's bytes so that the document embeds exactly that
// file and no system font of the same name stands in for it.
class PdfFont {
public:
    PdfFont() = default;

    // Registers the face; throws std::runtime_error when the bytes are not a
    // font the database accepts.
    static PdfFont fromTrueType(const QByteArray& data);

    const QString& family() const { return m_family; }
    int weight() const { return m_weight; }
    bool isNull() const { return m_family.isEmpty(); }

    bool operator==(const PdfFont&) const = default;

private:
    PdfFont(QString family, int weight) : m_family(std::move(family)), m_weight(weight) {}

    QString m_family;
    int m_weight = 400;
};

}  // namespace dorvane::platform::pdf
